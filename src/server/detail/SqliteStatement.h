#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

/// One prepared statement, finalized when it goes out of scope. Values only
/// ever reach SQL as bound parameters (numbered from 1).
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql) {
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
            SQLITE_OK)
            statement = nullptr;
    }
    ~SqliteStatement() { sqlite3_finalize(statement); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool Valid() const { return statement != nullptr; }
    SqliteStatement& Bind(int index, std::int64_t value) {
        sqlite3_bind_int64(statement, index, value);
        return *this;
    }
    SqliteStatement& Bind(int index, std::string_view text) {
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        return *this;
    }
    /// Steps once: true while a row is there to read.
    bool Step() { return statement && sqlite3_step(statement) == SQLITE_ROW; }
    /// Steps a statement that returns no rows; true when it completed.
    bool Run() { return statement && sqlite3_step(statement) == SQLITE_DONE; }
    std::int64_t Int(int column) const { return sqlite3_column_int64(statement, column); }
    std::string Text(int column) const {
        const auto* text = sqlite3_column_text(statement, column);
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                    : std::string{};
    }

private:
    sqlite3_stmt* statement = nullptr;
};
