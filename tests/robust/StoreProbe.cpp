// A second process at the settings store, as another game would be, for the
// tests that need one outside the game:
//   store_probe hold DB SECONDS   holds the store's write lock for a while
//                                  ("held" on standard output once it has it)
//   store_probe get DB KEY        prints the stored value of KEY (exit 1 when
//                                  there is none)
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int Hold(sqlite3* db, int seconds) {
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "store_probe: cannot lock: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    sleep(static_cast<unsigned>(seconds));
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return 0;
}

int Get(sqlite3* db, const char* key) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &select, nullptr);
    sqlite3_bind_text(select, 1, key, -1, SQLITE_TRANSIENT);
    int status = 1;
    if (sqlite3_step(select) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::printf("%s\n", text ? text : "");
        status = 0;
    }
    sqlite3_finalize(select);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: store_probe hold DB SECONDS | get DB KEY\n");
        return 2;
    }
    const std::string command = argv[1];
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "store_probe: cannot open %s\n", argv[2]);
        return 1;
    }
    sqlite3_busy_timeout(db, 5000);
    const int status = command == "hold" ? Hold(db, std::atoi(argv[3])) : Get(db, argv[3]);
    sqlite3_close(db);
    return status;
}
