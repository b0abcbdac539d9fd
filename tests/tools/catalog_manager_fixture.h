#pragma once
// The catalog manager on the real main window's connection, with the main
// window following its changes, as open_catalog_manager sets it up (built
// directly, so tests drive it without a nested event loop).
#include "app/app_fixture.h"
#include "tools/catalog_list.h"
#include "tools/catalog_manager.h"
#include "ui/face_button.h"
#include "support/qstring_printer.h"

#include <QLineEdit>
#include <QTest>

#include <memory>
#include <ostream>

namespace catalog_test {

class CatalogManagerTest : public test_support::AppTest {
protected:
    ~CatalogManagerTest() override { manager_.reset(); }

    tools::CatalogManager& open_manager()
    {
        manager_ = std::make_unique<tools::CatalogManager>(
            window().database(),
            [this] {
                ++resyncs;
                window().resync_main_window();
            },
            &window());
        return *manager_;
    }
    tools::CatalogManager& manager() { return *manager_; }
    int resyncs = 0;   // how often the manager had the main window follow

    QStringList list_names()
    {
        QStringList names;
        for (int i = 0; i < manager_->catalog_list->count(); ++i)
            names << manager_->catalog_list->name(i);
        return names;
    }
    QStringList selector_names()
    {
        QStringList names;
        auto* selector = window().controls().catalog_selector;
        for (int i = 0; i < selector->count(); ++i)
            names << selector->text(i);
        return names;
    }
    // Every catalog row as "position|name", in position order.
    QStringList stored_catalogs()
    {
        QStringList rows;
        const int n = stored(QStringLiteral("select count(*) from 目录管理")).toInt();
        for (int i = 0; i < n; ++i)
            rows << stored(QStringLiteral("select 目录位置 || '|' || 目录名称 from 目录管理 "
                                          "order by cast(目录位置 as integer), 编号 limit 1 offset ?"),
                           {QString::number(i)});
        return rows;
    }
    int stored_record_count(const QString& catalog)
    {
        return stored(QStringLiteral("select count(*) from 文章管理 where 文章所属 = ?"), {catalog}).toInt();
    }
    void pick(int index) { manager_->catalog_list->set_current_index(index); }
    void type_name(const QString& text) { manager_->name_field->setText(text); }
    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
private:
    std::unique_ptr<tools::CatalogManager> manager_;
};

} // namespace catalog_test
