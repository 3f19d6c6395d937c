/*
 * Exercises the SQLite-backed settings store on real files in a scratch directory: values, types,
 * flushes, damaged or foreign files, and places that cannot be written. Most checks close one
 * store and open another on the same path, so that the answer comes from the file and not from
 * memory. Where a process has to die or its file-size limit has to change, a forked child does the
 * work and reports through its exit status or a pipe. Log output is captured too, because a store
 * that falls back to memory or moves a file aside has to say so once.
 */
#include "engine/store/KeyValueStore.h"
#include "engine/files/FileUtils.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Gives each test a scratch directory and the path of a settings file that does not exist yet; the
// store creates it. Some tests call SetUp() again inside a loop to start each case with a fresh
// directory, which also sets mDir and mPath anew.
class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mDir = testsupport::scratchDir("store");
        ASSERT_TRUE(std::filesystem::is_directory(mDir));
        mPath = mDir + "/settings.db";
    }

    void writeFile(const std::string& path, const std::string& bytes)
    {
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before a store opens it.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Names in mDir that start with prefix.
    std::vector<std::string> filesStartingWith(const std::string& prefix)
    {
        std::vector<std::string> names;
        // A directory that cannot be opened gives an empty list. The order of readdir is
        // unspecified, so callers check that there is one name before they use the first.
        if (DIR* dir = opendir(mDir.c_str())) {
            while (dirent* entry = readdir(dir))
                if (std::string(entry->d_name).rfind(prefix, 0) == 0)
                    names.push_back(entry->d_name);
            closedir(dir);
        }
        return names;
    }

    std::string mDir;
    std::string mPath;
};

TEST_F(KeyValueStoreTest, every_type_survives_a_reopen)
{
    // The length is given because a string built from the bare literal would end at the NUL and
    // hold only "a".
    const std::string withNul("a\0b", 3);
    {
        eng::KeyValueStore store(mPath);
        ASSERT_TRUE(store.isPersistent());
        store.setIntegerForKey("int.max", INT_MAX);
        store.setIntegerForKey("int.min", INT_MIN);
        store.setIntegerForKey("int.zero", 0);
        store.setFloatForKey("float", -12.375f);
        // Compared exactly after the reopen, so a float must come back bit for bit; writing it as
        // text with a few fixed decimals would turn this one into 0.
        store.setFloatForKey("float.small", 1e-30f);
        store.setBoolForKey("bool.true", true);
        store.setBoolForKey("bool.false", false);
        store.setStringForKey("string", "HUNGER MODE");
        store.setStringForKey("string.empty", "");
        store.setStringForKey("string.utf8", "\xc3\xa9t\xc3\xa9");
        store.setStringForKey("string.nul", withNul);
        store.setIntegerForKey("overwritten", 1);
        store.setIntegerForKey("overwritten", 2);
        ASSERT_TRUE(store.flush());
    }
    eng::KeyValueStore store(mPath);
    // The defaults differ from the stored values throughout, so a lost key cannot pass for a saved
    // one.
    EXPECT_EQ(store.getIntegerForKey("int.max", 7), INT_MAX);
    EXPECT_EQ(store.getIntegerForKey("int.min", 7), INT_MIN);
    EXPECT_EQ(store.getIntegerForKey("int.zero", 7), 0);
    EXPECT_EQ(store.getFloatForKey("float", 7.0f), -12.375f);
    EXPECT_EQ(store.getFloatForKey("float.small", 7.0f), 1e-30f);
    EXPECT_TRUE(store.getBoolForKey("bool.true", false));
    EXPECT_FALSE(store.getBoolForKey("bool.false", true));
    EXPECT_EQ(store.getStringForKey("string", "x"), "HUNGER MODE");
    EXPECT_EQ(store.getStringForKey("string.empty", "x"), "");
    EXPECT_EQ(store.getStringForKey("string.utf8", "x"), "\xc3\xa9t\xc3\xa9");
    EXPECT_EQ(store.getStringForKey("string.nul", "x"), withNul);
    EXPECT_EQ(store.getIntegerForKey("overwritten", 7), 2);
}

TEST_F(KeyValueStoreTest, missing_keys_and_other_types_give_the_default)
{
    eng::KeyValueStore store(mPath);
    // Text that looks like a number, to show that a string is not parsed when an integer is asked
    // for.
    store.setStringForKey("text", "12");
    store.setIntegerForKey("number", 3);
    store.setFloatForKey("real", 2.75f);
    store.setBoolForKey("flag", true);

    EXPECT_EQ(store.getIntegerForKey("missing", 42), 42);
    EXPECT_EQ(store.getFloatForKey("missing", 4.5f), 4.5f);
    EXPECT_TRUE(store.getBoolForKey("missing", true));
    EXPECT_EQ(store.getStringForKey("missing", "none"), "none");
    EXPECT_EQ(store.getIntegerForKey("", -1), -1);

    // Strings and numbers do not mix; the numeric types convert among themselves.
    EXPECT_EQ(store.getIntegerForKey("text", -1), -1);
    EXPECT_EQ(store.getStringForKey("number", "none"), "none");
    // 2.75 gives 2: the fraction is cut off, not rounded.
    EXPECT_EQ(store.getIntegerForKey("real", -1), 2);
    EXPECT_EQ(store.getFloatForKey("number", -1.0f), 3.0f);
    EXPECT_EQ(store.getIntegerForKey("flag", -1), 1);
    EXPECT_TRUE(store.getBoolForKey("number", false));
}

TEST_F(KeyValueStoreTest, a_string_size_is_known_without_its_text_and_a_removed_one_gives_its_space_back)
{
    const std::string big(8 << 20, 'A');
    {
        eng::KeyValueStore store(mPath);
        store.setStringForKey("big", big);
        // One byte for the h and two for the accented letter in UTF-8 make the 3 expected below.
        store.setStringForKey("word", "h\xc3\xa9");
        store.setIntegerForKey("number", 7);
        store.flush();
    }
    eng::KeyValueStore store(mPath);
    EXPECT_EQ(store.stringSizeForKey("big"), big.size());
    EXPECT_EQ(store.stringSizeForKey("word"), 3u); // bytes, not letters
    // A number and a missing key both give 0, so a size of 0 does not tell whether the key exists.
    EXPECT_EQ(store.stringSizeForKey("number"), 0u);
    EXPECT_EQ(store.stringSizeForKey("missing"), 0u);
    store.setStringForKey("pending", "12345");
    EXPECT_EQ(store.stringSizeForKey("pending"), 5u); // a set is seen before its flush

    store.removeValueForKey("big");
    EXPECT_TRUE(store.compact());
    // In WAL mode SQLite folds its log into the main file when the last connection closes, so the
    // size is read only after that. Under 1 MiB is possible only if the 8 MiB of the removed text
    // were really given back.
    store.close();
    EXPECT_LT(std::filesystem::file_size(mPath), 1u << 20);
    // No flush was called after "pending" was set, so compact() or close() must have saved it.
    EXPECT_EQ(eng::KeyValueStore(mPath).getStringForKey("pending"), "12345");
}

TEST_F(KeyValueStoreTest, quotes_and_sql_in_keys_and_values_are_stored_literally)
{
    // Each text serves as a key and inside a value. Between them they would end a quoted literal,
    // run a second statement, be taken for bound parameters or be expanded as a print format, if
    // they were ever pasted into SQL or a format string.
    const char* const texts[] = {
        "it's",
        "\"quoted\"",
        "x'; DROP TABLE kv; --",
        "Robert'); DELETE FROM kv WHERE ('1'='1",
        "?1 ?2 :name @p $v",
        "%s%n%d",
        "LVL_SCORE_INDEX_100_TYPE_3_SEC_30",
    };
    {
        eng::KeyValueStore store(mPath);
        // A DROP or DELETE that did run would take this row with it.
        store.setIntegerForKey("sentinel", 99);
        for (const char* text : texts)
            store.setStringForKey(text, std::string("value of ") + text);
        ASSERT_TRUE(store.flush());
    }
    eng::KeyValueStore store(mPath);
    EXPECT_EQ(store.getIntegerForKey("sentinel", 0), 99);
    for (const char* text : texts) {
        EXPECT_EQ(store.getStringForKey(text, "missing"), std::string("value of ") + text) << text;
        // A key that differs only in case or by a quote is another key.
        EXPECT_EQ(store.getStringForKey(std::string(text) + "'", "missing"), "missing") << text;
    }
}

TEST_F(KeyValueStoreTest, sets_reach_the_file_only_with_a_flush)
{
    // The child dies without destructors, as a killed game would.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child opens its own store after the fork, since an SQLite connection must not be
        // carried across one.
        eng::KeyValueStore store(mPath);
        store.setIntegerForKey("score", 1);
        store.setStringForKey("name", "first");
        store.flush();
        store.setIntegerForKey("score", 2);
        store.setStringForKey("name", "second");
        // Failed expectations in a child do not reach the parent's test result, so the check
        // travels as the exit status. _exit skips destructors, which leaves the second pair of
        // values unsaved.
        _exit(store.getIntegerForKey("score", 0) == 2 ? 0 : 1); // visible before the flush
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    eng::KeyValueStore store(mPath);
    EXPECT_EQ(store.getIntegerForKey("score", 0), 1);
    EXPECT_EQ(store.getStringForKey("name", ""), "first");
}

TEST_F(KeyValueStoreTest, a_kill_during_saves_leaves_the_old_or_the_new_save)
{
    // Each round a child saves a pair of numbers and a text, all three equal per save, as fast as
    // it can; it is killed after a different delay each round. The survivor must be one whole
    // save, at least the last one the child reported as done.
    for (int round = 0; round < 12; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            // The file stays from round to round while the child counts from 1 again. The parent
            // waits for at least three reports before the kill, so the save it finds is from this
            // round.
            eng::KeyValueStore store(mPath);
            for (int save = 1;; ++save) {
                store.setIntegerForKey("first", save);
                store.setStringForKey("text", "save " + std::to_string(save));
                store.setIntegerForKey("second", save);
                // The number is sent only after the flush has succeeded, so what the parent reads
                // is already saved. A write this small goes into a pipe whole, so the parent
                // cannot get half a number.
                if (!store.flush())
                    _exit(1);
                if (write(pipeEnds[1], &save, sizeof save) != sizeof save)
                    _exit(1);
            }
        }
        // With this end still open in the parent, the draining loop below would not see the end of
        // the pipe and would wait forever.
        close(pipeEnds[1]);
        int reported = 0;
        // Let the child get a few saves done, then kill it at a moment that varies by round.
        for (int i = 0; i < 3 + round; ++i)
            ASSERT_EQ(read(pipeEnds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
        // Microseconds: round 1 waits 397, round 7 waits 2779, and round 8 wraps to 3176 % 3000 =
        // 176.
        usleep(static_cast<useconds_t>(round * 397 % 3000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Ended by the signal, not by its own _exit(1) after a failed flush or report.
        EXPECT_TRUE(WIFSIGNALED(status)) << "round " << round;
        int last = reported;
        // The child went on saving until the kill. The reports left in the pipe are read to its
        // end, or the upper bound below would be too low.
        while (read(pipeEnds[0], &last, sizeof last) == static_cast<ssize_t>(sizeof last))
            reported = last;
        close(pipeEnds[0]);

        eng::KeyValueStore store(mPath);
        ASSERT_TRUE(store.isPersistent()) << "round " << round;
        int first = store.getIntegerForKey("first", -1);
        // The defaults -1 and -2 differ, so a file without the keys does not count as a matching
        // pair.
        EXPECT_EQ(store.getIntegerForKey("second", -2), first) << "round " << round;
        EXPECT_EQ(store.getStringForKey("text", ""), "save " + std::to_string(first)) << "round " << round;
        EXPECT_GE(first, reported) << "round " << round;
        // The kill can fall between a finished flush and its report. With 9 reported, the file may
        // hold 9 or 10, but nothing older or newer.
        EXPECT_LE(first, reported + 1) << "round " << round;
    }
}

TEST_F(KeyValueStoreTest, a_file_that_is_no_database_of_ours_is_moved_aside)
{
    std::string noise(4096, '\0');
    // A fixed formula gives the same bytes at each run: 7, 138, 18 and so on, all below 251.
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 131 + 7) % 251);
    // The 16-byte signature of an SQLite file, its NUL included, followed by 84 bytes of nonsense:
    // 100 bytes, the size of the whole header. A check of the signature alone would accept it.
    const std::string header = std::string("SQLite format 3\0", 16) + std::string(84, '\x7f');
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"text", "KEY_MUSIC=1\nKEY_EFFECTS=0\n"},
        {"noise", noise},
        {"broken header", header},
    };
    for (const Case& c : cases) {
        // The checks below expect exactly one moved file, so the one from the case before must not
        // be in the directory.
        SetUp(); // a fresh dir per case
        writeFile(mPath, c.bytes);
        testsupport::LogCapture captured;
        bool onDisk = false;
        {
            eng::KeyValueStore store(mPath);
            onDisk = store.isPersistent();
            // The text case does contain KEY_MUSIC=1, yet the default is expected: nothing is read
            // out of a file that is moved aside.
            EXPECT_EQ(store.getIntegerForKey("KEY_MUSIC", 5), 5) << c.name;
            store.setIntegerForKey("KEY_MUSIC", 1);
            EXPECT_TRUE(store.flush()) << c.name;
        }
        std::string log = captured.text();
        EXPECT_TRUE(onDisk) << c.name;

        // Searched by prefix because the rest of the name is left to the store; the log has to
        // give the full name, so that a user can find the old file.
        std::vector<std::string> moved = filesStartingWith("settings.db.bad-");
        ASSERT_EQ(moved.size(), 1u) << c.name;
        std::string kept;
        ASSERT_TRUE(eng::FileUtils::readFile(mDir + "/" + moved[0], kept));
        EXPECT_EQ(kept, c.bytes) << c.name;
        EXPECT_NE(log.find(moved[0]), std::string::npos) << c.name << ": " << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.name << ": " << log;

        // The fresh file is a working store.
        eng::KeyValueStore again(mPath);
        EXPECT_EQ(again.getIntegerForKey("KEY_MUSIC", 5), 1) << c.name;
    }
}

TEST_F(KeyValueStoreTest, a_database_with_a_foreign_table_is_moved_aside)
{
    // Another program's file under our name: a valid database with a kv table of other columns.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(mPath.c_str(), &db), SQLITE_OK);
    // The name kv is taken, so creating the table only if it is missing would succeed here and the
    // mismatch would show up later, at the first read or write.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv (a, b); INSERT INTO kv VALUES (1, 2);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closed before its bytes are read, so that the copy kept for comparison is the finished file.
    sqlite3_close(db);
    std::string foreign;
    ASSERT_TRUE(eng::FileUtils::readFile(mPath, foreign));
    testsupport::LogCapture captured;
    eng::KeyValueStore store(mPath);
    captured.stop();
    EXPECT_TRUE(store.isPersistent());
    store.setBoolForKey("KEY_EFFECTS", false);
    EXPECT_TRUE(store.flush());
    std::vector<std::string> moved = filesStartingWith("settings.db.bad-");
    ASSERT_EQ(moved.size(), 1u);
    std::string kept;
    ASSERT_TRUE(eng::FileUtils::readFile(mDir + "/" + moved[0], kept));
    EXPECT_EQ(kept, foreign);
}

// Only a file of ours is used: one we stamped, or an unstamped one from before the stamp that
// holds our table alone. Another program's database is moved aside whole, not given our table.
TEST_F(KeyValueStoreTest, only_a_database_of_ours_is_used)
{
    // A store as it looks without a stamp: one integer row under KEY_MUSIC. Its 7 differs from the
    // default 5 asked for below, which tells a file that was used from one that was replaced.
    const char* const ourTable = "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                                 "INSERT INTO kv VALUES ('KEY_MUSIC', 1, 7);";
    struct Case {
        const char* name;
        std::string sql;
        bool ours;
    };
    const Case cases[] = {
        {"another program's tables", "CREATE TABLE photos (id, path); INSERT INTO photos VALUES (1, 'a.jpg');", false},
        {"our table beside others", std::string(ourTable) + "CREATE TABLE history (at, url);", false},
        {"our table, another program's id", std::string(ourTable) + "PRAGMA application_id = 1234;", false},
        {"our table from before the stamp", std::string(ourTable) + "PRAGMA user_version = 1;", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(mPath.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        std::string before;
        ASSERT_TRUE(eng::FileUtils::readFile(mPath, before));

        testsupport::LogCapture captured;
        int music = 0;
        {
            eng::KeyValueStore store(mPath);
            EXPECT_TRUE(store.isPersistent());
            music = store.getIntegerForKey("KEY_MUSIC", 5);
        }
        const std::string log = captured.text();
        const std::vector<std::string> moved = filesStartingWith("settings.db.bad-");
        if (c.ours) {
            EXPECT_EQ(music, 7);
            EXPECT_TRUE(moved.empty());
            // Taking over an unstamped file of ours is no event for the user, so the log stays
            // empty.
            EXPECT_EQ(log, "");
            continue;
        }
        EXPECT_EQ(music, 5);
        ASSERT_EQ(moved.size(), 1u);
        std::string kept;
        ASSERT_TRUE(eng::FileUtils::readFile(mDir + "/" + moved[0], kept));
        EXPECT_EQ(kept, before) << "moved aside untouched";
        EXPECT_NE(log.find("another program's database"), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    }
    // The file from before the stamp carries it now, and so does every new store.
    sqlite3* db = nullptr;
    // mPath still names the file of the last case. The unstamped file of ours has to stay last in
    // the table for this to test that opening it added the stamp.
    ASSERT_EQ(sqlite3_open(mPath.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &query, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    // SQLite keeps this number in the file header and leaves its meaning to the program. A file
    // with another id counts as foreign, as 1234 does above, so changing the number would set
    // existing stores aside.
    EXPECT_EQ(sqlite3_column_int(query, 0), 0x54535258);
    sqlite3_finalize(query);
    sqlite3_close(db);
}

TEST_F(KeyValueStoreTest, an_unwritable_place_runs_on_defaults_in_memory_and_says_so_once)
{
    // A dir that cannot exist: its parent is a plain file (works even for root).
    writeFile(mDir + "/plain", "x");
    const std::string path = mDir + "/plain/data/settings.db";

    testsupport::LogCapture captured;
    eng::KeyValueStore store(path);
    EXPECT_FALSE(store.isPersistent());
    // An empty path is how a store in memory answers; the path that was asked for appears only in
    // the log.
    EXPECT_EQ(store.path(), "");
    EXPECT_EQ(store.getIntegerForKey("KEY_OVERALL_SCORE", 0), 0);
    store.setIntegerForKey("KEY_OVERALL_SCORE", 1200);
    EXPECT_FALSE(store.flush()); // not on disk, and it says so by its result
    store.setIntegerForKey("KEY_OVERALL_SCORE", 1300);
    // Fails like the flush before it, but must not add a line: the count below allows one for the
    // whole life of the store.
    store.flush();
    EXPECT_EQ(store.getIntegerForKey("KEY_OVERALL_SCORE", 0), 1300);
    std::string log = captured.text();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find(path), std::string::npos) << log;
    EXPECT_NE(log.find("memory"), std::string::npos) << log;
}

// A directory or a link where SQLite keeps its own file beside the store: the advice names it, not
// the folder, which is writable.
TEST_F(KeyValueStoreTest, a_strange_file_beside_the_store_is_named_in_the_advice)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* suffix;
        std::function<void(const std::string&)> plant;
        const char* kind;
    };
    const Case cases[] = {
        {"-wal", [](const std::string& p) { fs::create_directory(p); }, "is a directory"},
        {"-wal", [](const std::string& p) { fs::create_symlink("/dev/null", p); }, "is a symbolic link"},
        {"-shm", [](const std::string& p) { fs::create_directory(p); }, "is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.suffix) + " " + c.kind);
        // The directory is emptied under the same name, since mPath and the planted names are
        // built from it.
        testsupport::removeTree(mDir);
        fs::create_directories(mDir);
        {
            eng::KeyValueStore store(mPath);
            store.setIntegerForKey("KEY_OVERALL_SCORE", 7);
            ASSERT_TRUE(store.flush());
        }
        // The planted directory or link needs a free name. A clean close usually removes these
        // files already, and fs::remove just returns false when there is nothing to remove.
        for (const char* suffix : {"-wal", "-shm"})
            fs::remove(mPath + suffix);
        c.plant(mPath + c.suffix);
        testsupport::LogCapture captured;
        eng::KeyValueStore store(mPath);
        EXPECT_FALSE(store.isPersistent());
        const std::string log = captured.text();
        EXPECT_NE(log.find(mPath + c.suffix + " " + c.kind), std::string::npos) << log;
        EXPECT_NE(log.find("move it away"), std::string::npos) << log;
        // The folder is writable here, so that advice would send the user after the wrong thing.
        EXPECT_EQ(log.find("make the dir writable"), std::string::npos) << log;
    }
}

// A full disk, as a file-size limit of 0 makes one: SQLite creates the file but cannot write it.
TEST_F(KeyValueStoreTest, a_full_disk_leaves_no_empty_settings_file_where_there_was_none)
{
    writeFile(mDir + "/other.db", "");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of killing
        // Sets the soft and the hard limit to 0. An ordinary process cannot raise a hard limit
        // again, which is why this happens in a child and not in the test process.
        const rlimit full{0, 0};
        setrlimit(RLIMIT_FSIZE, &full);
        eng::KeyValueStore fresh(mPath);
        eng::KeyValueStore existing(mDir + "/other.db"); // an empty file that was there stays
        _exit(!fresh.isPersistent() && !existing.isPersistent() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "both stores fall back to memory";
    // The prefix also matches files that SQLite puts beside the store, so nothing of the failed
    // attempt may be left, not even an empty side file.
    EXPECT_EQ(filesStartingWith("settings.db"), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::exists(mDir + "/other.db"));
}

// The disk fills up mid-game, where a save comes every few seconds: the failure is said once, not
// at every save, and the first save that works again says so.
TEST_F(KeyValueStoreTest, a_disk_that_fills_up_is_said_once_and_its_end_too)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        eng::KeyValueStore store(mPath);
        store.setIntegerForKey("KEY_OVERALL_SCORE", 1);
        // Saved while there is still room, so that the store is known to work on disk before the
        // limit strikes.
        store.flush();
        testsupport::LogCapture captured;
        const std::string big(256 * 1024, 'x'); // more than the files hold: they must grow
        const auto saves = [&](int count) {
            // The number at the end makes each text different from the last, so each save has
            // something new to write.
            for (int i = 0; i < count; ++i)
                store.commitStringWithoutSync("KEY_SAVED_GAME", big + std::to_string(i));
        };
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // 64 KiB, less than one text of 256 KiB needs. Only the soft limit is lowered and the hard
        // one is kept, so that the process may raise it again below.
        const rlimit full{64 * 1024, limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        saves(6);
        const std::string whileFull = captured.text();
        setrlimit(RLIMIT_FSIZE, &limit);
        saves(2);
        // text() returns the whole capture so far, so the part from the full phase is cut off to
        // leave what the two later saves logged.
        const std::string after = captured.text().substr(whileFull.size());
        // Six failed saves may give one line that says "failed", and two good ones after them one
        // line that says saving works again.
        const bool ok = std::count(whileFull.begin(), whileFull.end(), '\n') == 1 &&
                        whileFull.find("failed") != std::string::npos &&
                        std::count(after.begin(), after.end(), '\n') == 1 &&
                        after.find("settings are saved to " + mPath + " again") != std::string::npos;
        // The parent sees only an exit status, so the child prints both captures itself when
        // something is off.
        if (!ok)
            std::fprintf(stderr, "while full:\n%safter:\n%s", whileFull.c_str(), after.c_str());
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the lines above";
}

TEST_F(KeyValueStoreTest, a_read_only_file_keeps_its_values_in_memory)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes read-only files";
    {
        eng::KeyValueStore store(mPath);
        store.setIntegerForKey("KEY_OVERALL_TIME", 77);
        ASSERT_TRUE(store.flush());
    }
    ASSERT_EQ(chmod(mPath.c_str(), 0444), 0);
    // The directory is closed as well, because SQLite creates files beside the database and a file
    // can be renamed or replaced through its directory, whatever its own mode is.
    ASSERT_EQ(chmod(mDir.c_str(), 0555), 0);
    testsupport::LogCapture captured;
    {
        eng::KeyValueStore store(mPath);
        EXPECT_FALSE(store.isPersistent());
        // The value comes from the file: it can still be read, and only saving is lost.
        EXPECT_EQ(store.getIntegerForKey("KEY_OVERALL_TIME", 0), 77);
    }
    std::string log = captured.text();
    // Restored so that the scratch directory can be emptied again later.
    chmod(mDir.c_str(), 0755);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

TEST_F(KeyValueStoreTest, the_shared_store_reopens_in_the_data_dir)
{
    eng::FileUtils::shared().setDataDir(mDir + "/first");
    // One object serves the whole test. Changing the data dir does not touch it; reopen() is what
    // makes it look there.
    eng::KeyValueStore& store = eng::KeyValueStore::shared();
    ASSERT_TRUE(store.reopen());
    EXPECT_EQ(store.path(), mDir + "/first/settings.db");
    // Left unflushed on purpose: the 3 found at the end proves that the next reopen() saved it to
    // the first directory.
    store.setIntegerForKey("KEY_OVERALL_COVER", 3);

    // Reopening elsewhere saves what was set and starts from that dir's values.
    eng::FileUtils::shared().setDataDir(mDir + "/second");
    ASSERT_TRUE(store.reopen());
    EXPECT_EQ(store.path(), mDir + "/second/settings.db");
    EXPECT_EQ(store.getIntegerForKey("KEY_OVERALL_COVER", 0), 0);

    eng::FileUtils::shared().setDataDir(mDir + "/first");
    ASSERT_TRUE(store.reopen());
    EXPECT_EQ(store.getIntegerForKey("KEY_OVERALL_COVER", 0), 3);
    // The data dir is held by a shared object, so it must not go on pointing into this test's
    // scratch directory.
    eng::FileUtils::shared().setDataDir("");
}

} // namespace
