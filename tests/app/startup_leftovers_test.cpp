// What killed backups and restores left goes at the next start, once the
// notebook has opened; beside a notebook that does not open, all of it stays.
#include "app/app_fixture.h"
#include "app/leftover_files.h"

#include <QFile>

using test_support::AppTest;
using test_support::existing;
using test_support::leftover_paths;
using test_support::look_alike_paths;

namespace {

class StartupLeftovers : public AppTest {};

TEST_F(StartupLeftovers, GoBesideANotebookThatOpensWhichStaysAsItWas)
{
    seed_catalogs({"日记"});
    seed_records({{"日记", "1", "A", rtf_of("alpha")}});
    const QByteArray notebook = folder.read("data/data.mdb");
    test_support::place_leftovers(folder, notebook);

    start();

    EXPECT_EQ(existing(folder, leftover_paths()), QStringList{});
    EXPECT_EQ(existing(folder, look_alike_paths()), look_alike_paths());
    EXPECT_TRUE(folder.read("data/data.mdb") == notebook) << "the notebook is byte for byte as it was";
    EXPECT_TRUE(answers.messages().isEmpty());
    EXPECT_EQ(window().controls().catalog_selector->count(), 1);
}

enum class Closed { missing, damaged, other_password };

class LeftoversBesideAClosedNotebook : public AppTest, public ::testing::WithParamInterface<Closed> {};

TEST_P(LeftoversBesideAClosedNotebook, AllStay)
{
    const QByteArray notebook = folder.read("data/data.mdb");
    test_support::place_leftovers(folder, notebook);
    switch (GetParam()) {
    case Closed::missing: ASSERT_TRUE(QFile::remove(folder.file("data/data.mdb"))); break;
    case Closed::damaged: folder.write("data/data.mdb", notebook.left(notebook.size() / 2)); break;
    case Closed::other_password: set_setting("SJKSZ", "SJKMM", "not-the-password"); break;
    }

    start();

    // A damaged file (cut in half) also names the way back.
    EXPECT_EQ(answers.messages(), GetParam() == Closed::damaged
                                      ? (QStringList{"数据库打开失败 请检查数据库", "数据库已损坏 请用数据恢复从备份还原"})
                                      : QStringList{"数据库打开失败 请检查数据库"});
    EXPECT_EQ(existing(folder, leftover_paths()), leftover_paths());
    EXPECT_EQ(existing(folder, look_alike_paths()), look_alike_paths());
    EXPECT_TRUE(folder.read(leftover_paths().last()) == notebook) << "the kept old notebook is untouched";
}

INSTANTIATE_TEST_SUITE_P(Cases, LeftoversBesideAClosedNotebook,
                         ::testing::Values(Closed::missing, Closed::damaged, Closed::other_password),
                         [](const auto& info) {
                             switch (info.param) {
                             case Closed::missing: return std::string("missing");
                             case Closed::damaged: return std::string("damaged");
                             case Closed::other_password: return std::string("other_password");
                             }
                             return std::string("?");
                         });

} // namespace
