// The floor of the import into a server: reads every file of a folder as
// bytes, turns its Windows-1252 texts into UTF-8, and inserts its 28 value
// lines into Kavel with one prepared statement in one transaction, the
// server converting the texts to the columns' types.
// Usage: bench_server_import_floor URL FOLDER

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(argv[2]))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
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
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t pos = 0;
        for (int line = 0; line < 30 && pos < bytes.size(); ++line) {
            size_t end = bytes.find('\n', pos);
            if (end == std::string::npos)
                end = bytes.size();
            const size_t length = end - pos - (end > pos && bytes[end - 1] == '\r' ? 1 : 0);
            if (line >= 2) {
                values[line - 2] = utf8(bytes.data() + pos, length);
                params[line - 2] = values[line - 2].empty() ? nullptr : values[line - 2].c_str();
            }
            pos = end + 1;
        }
        if (!ok(PQexecPrepared(conn, "insert", 28, params, nullptr, nullptr, 0)))
            return 1;
    }
    if (!ok(PQexec(conn, "COMMIT")))
        return 1;
    PQfinish(conn);
    std::printf("%zu\n", files.size());
    return 0;
}
