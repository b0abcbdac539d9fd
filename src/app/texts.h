#pragma once
// The main window's own texts (messages, status bar prefixes).
#include <QString>

namespace app::texts {

inline const QString save_question = QStringLiteral("当前内容已被修改 是否进行保存");
inline const QString save_no_record = QStringLiteral("保存失败 请选择一条记录 用来存储");
inline const QString save_failed = QStringLiteral("保存失败请检查数据库");
inline const QString database_open_failed = QStringLiteral("数据库打开失败 请检查数据库");
inline const QString add_needs_catalog = QStringLiteral("请选择一个分类之后再进行新建");
inline const QString add_duplicate_head = QStringLiteral("要建立的名称重复 ");
inline const QString add_duplicate_tail = QStringLiteral(" 请修改现有记录名称 在重试");
inline const QString add_failed = QStringLiteral("新建记录失败请检查数据库");
inline const QString delete_question = QStringLiteral("如果删除本数据将不可恢复 是否继续删除");
inline const QString delete_failed = QStringLiteral("删除记录失败请检查数据库");
inline const QString rename_duplicate = QStringLiteral("要修改的名称与其他记录标题重复");
inline const QString rename_failed = QStringLiteral("修改记录名称失败");
inline const QString open_needs_record = QStringLiteral("请选择一个记录 或 新建记录 以用来存储");
inline const QString open_file_failed = QStringLiteral("文件打开失败 请检查文件");
inline const QString config_too_large = QStringLiteral("配置文件过大 未读取也未写入：");
inline const QString move_failed = QStringLiteral("移动记录失败请检查数据库");
inline const QString position_prefix = QStringLiteral("当前位置：  ");
inline const QString already_running = QStringLiteral("砚舟记事本已经在运行");
inline const QString date_prefix = QStringLiteral("当前日期：   ");
// Shown in the editor (not as its content) while it stands for a record that
// could not be read.
inline const QString record_unreadable = QStringLiteral("本记录读取失败 无法显示和保存");

} // namespace app::texts
