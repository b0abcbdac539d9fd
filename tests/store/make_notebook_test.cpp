// The empty-notebook tool, run as a program.
#include "platform/database/database.h"
#include "store/login.h"
#include "store/records.h"
#include "support/temp_folder.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using test_support::TempFolder;

namespace {

const QString default_key = QStringLiteral("torvek5381..");

struct ToolRun {
    int exit_code = -1;
    QString output;   // stdout and stderr
};

ToolRun make_notebook(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(MAKE_NOTEBOOK_PROGRAM), args);
    ToolRun run;
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return run;
    run.exit_code = p.exitCode();
    run.output = QString::fromLocal8Bit(p.readAll());
    return run;
}

bool opens_with(const QString& path, const QString& key)
{
    platform::Database db;
    return db.open(path, key) && store::login_settings(db).login_switch == QStringLiteral("假")
           && store::catalog_names(db) == QStringList();
}

// "密码ab12" in GBK.
const QByteArray gbk_password = QByteArray::fromHex("c3dcc2eb") + "ab12";
const QString password = QStringLiteral("密码ab12");

} // namespace

TEST(MakeNotebook, MakesAnEmptyNotebookWithTheDefaultPassword)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("data.mdb"));
    const ToolRun run = make_notebook({path});
    EXPECT_EQ(run.exit_code, 0) << run.output.toStdString();
    EXPECT_TRUE(opens_with(path, default_key));
    EXPECT_FALSE(run.output.contains(default_key));
}

TEST(MakeNotebook, TakesThePasswordFromAGbkSettingsFile)
{
    struct Case {
        const char* what;
        QByteArray ini;
        QString key;
    };
    const Case cases[] = {
        {"plain", "[SJKSZ]\r\nSJKMM=" + gbk_password + "\r\n", password},
        {"names in other case, blanks around",
         "[PFSZ]\r\nPF=1\r\n[ sjksz ]\r\n  sjkmm =  " + gbk_password + "  \r\n", password},
        {"the first section and key count",
         "[SJKSZ]\nOTHER=x\nSJKMM=" + gbk_password + "\nSJKMM=second\n[SJKSZ]\nSJKMM=third\n", password},
        {"a key in another section is not it", "[KNSZ]\nSJKMM=" + gbk_password + "\n", default_key},
        {"no key: the default", "[SJKSZ]\nSJKMMX=1\n", default_key},
        {"a comment or a header without ']' is no entry",
         "[SJKSZ\nSJKMM=wrong\n[SJKSZ]\n;SJKMM=wrong\n[SJKMM=wrong\nSJKMM=" + gbk_password + "\n", password},
        {"empty file: the default", "", default_key},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        folder.write(QStringLiteral("config/config.ini"), c.ini);
        const QString path = folder.file(QStringLiteral("data.mdb"));
        const ToolRun run = make_notebook({QStringLiteral("--key-from-ini"), folder.file(QStringLiteral("config/config.ini")), path});
        ASSERT_EQ(run.exit_code, 0) << run.output.toStdString();
        EXPECT_TRUE(opens_with(path, c.key));
        EXPECT_FALSE(run.output.contains(c.key));
        if (c.key != default_key) {
            EXPECT_FALSE(opens_with(path, default_key));
        }
    }
}

TEST(MakeNotebook, RefusesAndLeavesEverythingAsItWas)
{
    TempFolder folder;
    folder.write(QStringLiteral("data.mdb"), "old notes");
    folder.write(QStringLiteral("empty.ini"), "[SJKSZ]\nSJKMM=\n");
    struct Case {
        const char* what;
        QStringList args;
    };
    const Case cases[] = {
        {"an existing file", {folder.file(QStringLiteral("data.mdb"))}},
        {"no path", {}},
        {"two paths", {folder.file(QStringLiteral("a.mdb")), folder.file(QStringLiteral("b.mdb"))}},
        {"an option without its file", {folder.file(QStringLiteral("a.mdb")), QStringLiteral("--key-from-ini")}},
        {"a missing settings file",
         {QStringLiteral("--key-from-ini"), folder.file(QStringLiteral("none.ini")), folder.file(QStringLiteral("a.mdb"))}},
        {"an empty password",
         {QStringLiteral("--key-from-ini"), folder.file(QStringLiteral("empty.ini")), folder.file(QStringLiteral("a.mdb"))}},
        {"a missing folder", {folder.file(QStringLiteral("no/data.mdb"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun run = make_notebook(c.args);
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_FALSE(run.output.isEmpty());
        EXPECT_FALSE(run.output.contains(default_key));
        EXPECT_EQ(folder.read(QStringLiteral("data.mdb")), QByteArray("old notes"));
        EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("a.mdb"))));
    }
}
