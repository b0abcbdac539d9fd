#pragma once
// The texts of backup and restore.
#include <QString>

namespace tools::backup_texts {

inline const QString window_title = QStringLiteral("备份");
inline const QString path_label = QStringLiteral("备份位置：");
inline const QString browse = QStringLiteral("浏览");
inline const QString note = QStringLiteral("如果有相同文件名的文件将被掩盖");
inline const QString start = QStringLiteral("开始备份");
inline const QString cancel = QStringLiteral("取消");
inline const QString filter = QStringLiteral("数据库文件(*.ewd)|*.ewd");
inline const QString suffix = QStringLiteral("*.ewd");
inline const QString extension = QStringLiteral(".ewd");

inline const QString path_empty = QStringLiteral("请输入要备份的位置");
inline const QString path_wrong = QStringLiteral("备份位置输入错误 请进行检查");
inline const QString backup_succeeded = QStringLiteral("备份成功");
inline const QString backup_failed = QStringLiteral("备份失败");
// A backup that failed because of the notebook itself, with the way on.
inline const QString backup_failed_damaged = QStringLiteral("备份失败 数据库已损坏 请用数据恢复从备份还原");
inline const QString backup_failed_unopened = QStringLiteral("备份失败 数据库打开失败 请检查数据库");
inline const QString backup_working = QStringLiteral("正在检查并备份数据 请稍候");

inline const QString restore_question = QStringLiteral("如果继续进行还原现有数据将被掩盖 是否继续还原");
inline const QString restore_dialog_title = QStringLiteral("选择");
inline const QString restore_failed = QStringLiteral("还原失败");
inline const QString restore_succeeded = QStringLiteral("还原成功");

} // namespace tools::backup_texts
