#include "platform/database/statement.h"

#include "platform/database/sqlcipher.h"

namespace platform::sqlite {

namespace {

bool only_blanks(const char* text)
{
    for (; text && *text; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r' && *text != ';')
            return false;
    }
    return true;
}

} // namespace

Statement::Statement(sqlite3* db, const QString& sql)
{
    if (!db)
        return;
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()) + 1, &stmt_, &tail) != SQLITE_OK
        || !only_blanks(tail)) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

bool Statement::bind(const QStringList& params)
{
    if (!stmt_ || sqlite3_bind_parameter_count(stmt_) != params.size())
        return false;
    for (int i = 0; i < params.size(); ++i) {
        const QByteArray value = params[i].toUtf8();
        if (sqlite3_bind_text64(stmt_, i + 1, value.constData(), sqlite3_uint64(value.size()),
                                SQLITE_TRANSIENT, SQLITE_UTF8)
            != SQLITE_OK)
            return false;
    }
    return true;
}

int Statement::step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE; }

int Statement::column_count() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

QString Statement::column_name(int index) const
{
    return QString::fromUtf8(sqlite3_column_name(stmt_, index));
}

QString Statement::column_text(int index) const
{
    const QByteArrayView bytes = column_utf8(index);
    return bytes.isNull() ? QString() : QString::fromUtf8(bytes);
}

QByteArrayView Statement::column_utf8(int index) const
{
    // Numbers come back in their decimal text form; NULL has no text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
    if (!text)
        return {};
    return QByteArrayView(text, sqlite3_column_bytes(stmt_, index));
}

long long Statement::column_integer(int index) const { return sqlite3_column_int64(stmt_, index); }

bool run(sqlite3* db, const char* sql)
{
    return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace platform::sqlite
