// The floor of the import into a server: reads every file of a folder as
// bytes, turns its Windows-1252 texts into UTF-8, and inserts its 28 value
// lines into Kavel with one prepared statement in one transaction, the
// server converting the texts to the columns' types.
// Usage: bench_server_import_floor URL FOLDER

#include "bench/FloorFiles.h"

#include <libpq-fe.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const char *bytes, size_t length)
{
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            out += char(c);
        } else {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool ok(PGresult *r)
{
    const bool good = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!good)
        std::fprintf(stderr, "%s", PQresultErrorMessage(r));
    PQclear(r);
    return good;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    const std::vector<std::filesystem::path> files = FloorFiles::inFolder(argv[2]);
    PGconn *conn = PQconnectdb(argv[1]);
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "%s", PQerrorMessage(conn));
        return 1;
    }
    std::string sql = "INSERT INTO kavel VALUES ($1";
    for (int i = 2; i <= 28; ++i)
        sql += ",$" + std::to_string(i);
    sql += ")";
    if (!ok(PQexec(conn, "BEGIN")) || !ok(PQprepare(conn, "insert", sql.c_str(), 28, nullptr)))
        return 1;
    std::vector<std::string> values(28);
    const char *params[28];
    for (const auto &file : files) {
        FloorFiles::forEachValue(file, [&](int index, const char *bytes, std::size_t length) {
            values[index] = utf8(bytes, length);
            params[index] = values[index].empty() ? nullptr : values[index].c_str();
        });
        if (!ok(PQexecPrepared(conn, "insert", 28, params, nullptr, nullptr, 0)))
            return 1;
    }
    if (!ok(PQexec(conn, "COMMIT")))
        return 1;
    PQfinish(conn);
    std::printf("%zu\n", files.size());
    return 0;
}
