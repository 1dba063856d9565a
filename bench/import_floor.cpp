// The floor of the import: reads every file of a folder as bytes and inserts
// its 28 value lines into Kavel with one prepared statement in one
// transaction, with no conversion rules at all.
// Usage: bench_import_floor DATABASE FOLDER

#include "bench/FloorFiles.h"

#include <sqlite3.h>

#include <cstdio>
#include <string>

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    const std::vector<std::filesystem::path> files = FloorFiles::inFolder(argv[2]);
    sqlite3 *db = nullptr;
    if (sqlite3_open(argv[1], &db) != SQLITE_OK)
        return 1;
    std::string sql = "INSERT INTO Kavel VALUES (?";
    for (int i = 1; i < 28; ++i)
        sql += ",?";
    sql += ")";
    sqlite3_stmt *insert = nullptr;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr) != SQLITE_OK)
        return 1;
    for (const auto &file : files) {
        FloorFiles::forEachValue(file, [insert](int index, const char *bytes, std::size_t length) {
            sqlite3_bind_text(insert, index + 1, bytes, int(length), SQLITE_TRANSIENT);
        });
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::printf("%zu\n", files.size());
    return 0;
}
