#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace app {

namespace {

// The texts of the file dialog's type column that Debian's qtbase_zh_CN
// lacks (Qt 6 gave them a context of their own).
class OwnTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override
    {
        struct Text {
            const char* context;
            const char* source;
            const char16_t* chinese;
        };
        static constexpr Text texts[] = {
            {"QAbstractFileIconProvider", "Folder", u"文件夹"},
            {"QAbstractFileIconProvider", "File Folder", u"文件夹"},
            {"QAbstractFileIconProvider", "Drive", u"驱动器"},
            {"QAbstractFileIconProvider", "Shortcut", u"快捷方式"},
            {"QAbstractFileIconProvider", "Alias", u"别名"},
            {"QAbstractFileIconProvider", "Unknown", u"未知"},
        };
        if (!context || !source)
            return {};
        for (const Text& text : texts)
            if (std::strcmp(context, text.context) == 0 && std::strcmp(source, text.source) == 0)
                return QString::fromUtf16(text.chinese);
        return {};
    }
};

} // namespace

bool install_standard_translations(const QString& folder)
{
    auto* application = QCoreApplication::instance();
    if (!application)
        return false;
    // Dates, sizes and the file types' names (from the MIME database) in Chinese.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto* own = new OwnTexts(application);
    if (!QCoreApplication::installTranslator(own))
        delete own;

    const QString where = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto* translator = new QTranslator(application);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), where) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace app
