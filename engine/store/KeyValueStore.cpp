// KeyValueStore on SQLite: see the header for what it implements and what not.
//
// One table, kv(key, type, value). The write-ahead log with synchronous=FULL makes every
// committed flush durable, and SQLite ignores a half-written transaction on the next open, so a
// kill at any moment leaves the old or the new state. commitStringWithoutSync commits with
// synchronous=NORMAL: the log is not synced at that commit, so a power loss (never a kill) may
// take it back, and the file stays whole.

#include "engine/store/KeyValueStore.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {
namespace {

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
const char* const kSelect = "SELECT type, value FROM kv WHERE key = ?1";
const char* const kUpsert = "INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)";
const char* const kDelete = "DELETE FROM kv WHERE key = ?1";

const char* const kInMemoryOnly =
    "this run keeps its settings in memory only (make the dir writable or choose another with --data)";

// Stamped into every store we write ('TSRX'), so a file of ours is told from another program's
// database that happens to lie under our name. Files from before the stamp hold our table and
// nothing else, and take the stamp on their next open.
const int kApplicationId = 0x54535258;
const int kSchemaVersion = 1;

// The files SQLite may keep beside a database.
const char* const kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

// Runs one or more statements separated by semicolons and drops any rows. The error text stays on
// the handle, so callers must fetch it before their next call on that handle.
bool exec(sqlite3* db, const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool isNotADatabase(int code)
{
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX, 779,
    // masks to 11, SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

bool pathExists(const std::string& path)
{
    struct stat info;
    // lstat does not follow links, so a dangling symlink still counts as a taken name.
    return lstat(path.c_str(), &info) == 0;
}

void removeIfEmpty(const std::string& path)
{
    struct stat info;
    if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0)
        unlink(path.c_str());
}

// SQLite's own files beside the store must be regular files. "" when they are (or are missing),
// else what to do about the first that is not: a directory or a link there makes SQLite fail
// with a reason ("unable to open database file") that points at the folder.
std::string strangeCompanion(const std::string& path)
{
    for (const char* suffix : kCompanionSuffixes) {
        const std::string companion = path + suffix;
        struct stat info;
        if (lstat(companion.c_str(), &info) != 0 || S_ISREG(info.st_mode))
            continue;
        const char* kind = S_ISLNK(info.st_mode)    ? "a symbolic link"
                           : S_ISDIR(info.st_mode)  ? "a directory"
                           : S_ISFIFO(info.st_mode) ? "a named pipe"
                                                    : "not a regular file";
        return companion + " is " + kind +
               " where SQLite keeps a file of its own beside the settings; move it away and start again";
    }
    return {};
}

std::string parentDir(const std::string& path)
{
    // "a/b.db" gives "a", "/b.db" gives "/", and a bare "b.db" gives an empty string, which open()
    // takes as no dir to create.
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// One integer from a pragma or query; `fallback` when it gives none.
long long queryInteger(sqlite3* db, const char* sql, long long fallback)
{
    sqlite3_stmt* statement = nullptr;
    long long value = fallback;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    // Finalizing null does nothing, so a failed prepare can pass through here as well.
    sqlite3_finalize(statement);
    return value;
}

// True for a file of ours: stamped with our id, or unstamped and holding nothing but our table
// (a fresh file holds nothing at all).
bool isOurs(sqlite3* db)
{
    const long long id = queryInteger(db, "PRAGMA application_id", -1);
    if (id == kApplicationId)
        return true;
    if (id != 0)
        return false;
    const long long others =
        queryInteger(db, "SELECT count(*) FROM sqlite_master WHERE name NOT IN ('kv', 'sqlite_autoindex_kv_1')", -1);
    return others == 0;
}

} // namespace

KeyValueStore::~KeyValueStore()
{
    // Must come before closeHandle(), which rolls back whatever is still uncommitted.
    flush();
    closeHandle();
}

bool KeyValueStore::reopen()
{
    std::string dir = FileUtils::shared().dataDir();
    // Adds a slash only where one is needed; an empty data dir leaves a bare relative file name.
    return open(dir + (dir.empty() || dir.back() == '/' ? "" : "/") + fileName());
}

bool KeyValueStore::open(const std::string& path)
{
    flush();
    closeHandle();

    std::string reason;
    std::string dir = parentDir(path);
    if (!dir.empty() && !FileUtils::createDirectories(dir, &reason)) {
        logWarning("cannot keep settings in %s (%s); %s", path.c_str(), reason.c_str(), kInMemoryOnly);
        openInMemory(nullptr);
        return false;
    }

    sqlite3* readable = nullptr;
    bool existed = pathExists(path);
    OpenResult result = openFile(path, reason, &readable);
    if (result == OpenResult::NotADatabase || result == OpenResult::Foreign) {
        const char* what = result == OpenResult::Foreign ? "another program's database, not our settings"
                                                         : "not a readable settings database";
        std::string movedTo;
        if (!moveAside(path, movedTo, reason)) {
            logWarning("%s is %s and cannot be moved aside (%s); %s", path.c_str(), what, reason.c_str(),
                       kInMemoryOnly);
            openInMemory(nullptr);
            return false;
        }
        existed = false;
        result = openFile(path, reason, &readable);
        if (result == OpenResult::Ok) {
            logWarning("%s was %s: moved it to %s and started on default settings", path.c_str(), what,
                       movedTo.c_str());
            return true;
        }
        // A fresh file that fails again is a dir we cannot write: said below.
    }
    if (result != OpenResult::Ok) {
        const std::string companion = strangeCompanion(path);
        if (companion.empty())
            logWarning("cannot write settings to %s (%s); %s", path.c_str(), reason.c_str(), kInMemoryOnly);
        else
            logWarning("cannot write settings to %s (%s): %s; this run keeps its settings in memory only", path.c_str(),
                       reason.c_str(), companion.c_str());
        openInMemory(readable);
        if (readable)
            sqlite3_close(readable);
        // A full disk lets SQLite create the file but write nothing into it; an empty file where
        // there was none would only look like lost settings next time.
        if (!existed)
            removeIfEmpty(path);
        return false;
    }
    return true;
}

KeyValueStore::OpenResult KeyValueStore::openFile(const std::string& path, std::string& reason, sqlite3** readable)
{
    *readable = nullptr;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return OpenResult::Unwritable;
    }
    // Another copy of the game may hold the file for a moment.
    sqlite3_busy_timeout(db, 2000);

    // The first read tells a database from any other file; the check finds damaged pages.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(check);
    const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
    bool intact = verdict && std::strcmp(reinterpret_cast<const char*>(verdict), "ok") == 0;
    sqlite3_finalize(check);
    if (!intact) {
        reason = sqlite3_errmsg(db);
        bool notADatabase = rc == SQLITE_ROW || isNotADatabase(rc);
        sqlite3_close(db);
        return notADatabase ? OpenResult::NotADatabase : OpenResult::Unwritable;
    }
    if (!isOurs(db)) {
        sqlite3_close(db);
        return OpenResult::Foreign;
    }

    if (!exec(db, "PRAGMA synchronous = FULL") || !exec(db, kSchema)) {
        rc = sqlite3_errcode(db);
        reason = sqlite3_errmsg(db);
        // A table of that name with other columns is somebody else's file.
        bool foreign = isNotADatabase(rc) || (rc & 0xff) == SQLITE_ERROR;
        if (foreign) {
            sqlite3_close(db);
            return OpenResult::NotADatabase;
        }
        *readable = db;
        return OpenResult::Unwritable;
    }
    if (!prepareStatements(db)) {
        reason = sqlite3_errmsg(db);
        sqlite3_close(db);
        return OpenResult::NotADatabase;
    }

    // Only a file known to be ours takes the log, which changes its header.
    if (!exec(db, "PRAGMA journal_mode = WAL")) {
        reason = sqlite3_errmsg(db);
        finalizeStatements();
        *readable = db;
        return OpenResult::Unwritable;
    }
    // Writing the header once proves the file and its dir (for the journal) take writes.
    const std::string stamp = "PRAGMA application_id = " + std::to_string(kApplicationId) +
                              "; PRAGMA user_version = " + std::to_string(kSchemaVersion);
    if (!exec(db, "BEGIN IMMEDIATE") || !exec(db, stamp.c_str()) || !exec(db, "COMMIT")) {
        reason = sqlite3_errmsg(db);
        exec(db, "ROLLBACK");
        finalizeStatements();
        *readable = db;
        return OpenResult::Unwritable;
    }

    mDb = db;
    mPath = path;
    mPersistent = true;
    mFailureSaid.clear();
    return OpenResult::Ok;
}

bool KeyValueStore::prepareStatements(sqlite3* db)
{
    if (sqlite3_prepare_v2(db, kSelect, -1, &mSelect, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, kUpsert, -1, &mUpsert, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, kDelete, -1, &mDelete, nullptr) == SQLITE_OK)
        return true;
    finalizeStatements();
    return false;
}

void KeyValueStore::finalizeStatements()
{
    sqlite3_finalize(mSelect);
    sqlite3_finalize(mUpsert);
    sqlite3_finalize(mDelete);
    mSelect = mUpsert = mDelete = nullptr;
}

void KeyValueStore::openInMemory(sqlite3* copyFrom)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
        logError("cannot create the settings store in memory (%s); settings are not kept",
                 db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return;
    }
    // Keep what the unwritable file holds, so the player still sees the saved values.
    if (copyFrom) {
        if (sqlite3_backup* backup = sqlite3_backup_init(db, "main", copyFrom, "main")) {
            sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
    }
    if (!exec(db, kSchema) || !prepareStatements(db)) {
        // The copy held a foreign table: start empty instead.
        sqlite3_close(db);
        db = nullptr;
        if (sqlite3_open(":memory:", &db) != SQLITE_OK || !exec(db, kSchema) || !prepareStatements(db)) {
            logError("cannot create the settings store in memory; settings are not kept");
            sqlite3_close(db);
            return;
        }
    }
    mDb = db;
    mPath.clear();
    mPersistent = false;
}

void KeyValueStore::closeHandle()
{
    // Statements go first: sqlite3_close refuses to close a connection that still has any.
    finalizeStatements();
    if (mDb) {
        // Sets not yet committed are dropped here, so callers that want to keep them flush first.
        if (mInTransaction)
            exec(mDb, "ROLLBACK");
        sqlite3_close(mDb);
    }
    mDb = nullptr;
    mInTransaction = false;
    mPath.clear();
    mPersistent = false;
}

void KeyValueStore::close()
{
    flush();
    closeHandle();
    // The object stays usable, but on an empty store: reads give defaults until the next open.
    openInMemory(nullptr);
}

bool KeyValueStore::moveAside(const std::string& path, std::string& movedTo, std::string& reason)
{
    std::string base = path + ".bad-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    movedTo = base;
    // Looks for a free name because rename would silently replace an existing file. At time 1000,
    // "s.db" tries "s.db.bad-1000", then "s.db.bad-1000-2", then "-3".
    for (int attempt = 2; pathExists(movedTo) || pathExists(movedTo + "-journal"); ++attempt)
        movedTo = base + "-" + std::to_string(attempt);
    if (std::rename(path.c_str(), movedTo.c_str()) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    // A journal left beside the old file belongs to it; rolled into a fresh file it would damage
    // that one.
    for (const char* suffix : kCompanionSuffixes) {
        // The suffix goes after the new name, "s.db.bad-1000-journal", so SQLite still finds the
        // journal beside its moved database.
        std::string companion = path + suffix;
        if (pathExists(companion))
            std::rename(companion.c_str(), (movedTo + suffix).c_str());
    }
    return true;
}

void KeyValueStore::reportFailure(const std::string& what) const
{
    const std::string reason = mDb ? sqlite3_errmsg(mDb) : "no store";
    if (reason == mFailureSaid)
        return;
    mFailureSaid = reason;
    logError("%s in %s failed: %s (said again only when the reason changes or saving works again)", what.c_str(),
             mPersistent ? mPath.c_str() : "memory", reason.c_str());
}

// A missing key and a failed read both return the value as constructed; only the failure is
// logged. Sets not yet flushed are visible, since they share this connection.
KeyValueStore::StoredValue KeyValueStore::load(const std::string& key) const
{
    StoredValue value;
    if (!mSelect)
        return value;
    sqlite3_reset(mSelect);
    // The length is passed explicitly, so zero bytes inside a key count. SQLITE_TRANSIENT makes
    // SQLite take its own copy.
    sqlite3_bind_text(mSelect, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(mSelect);
    if (rc == SQLITE_ROW) {
        int type = sqlite3_column_int(mSelect, 0);
        int storage = sqlite3_column_type(mSelect, 1);
        // Checked before the cast, so a number outside the known types never becomes a ValueType.
        if (type >= TYPE_INT && type <= TYPE_STRING)
            value.type = static_cast<ValueType>(type);
        // Records how the value is really stored, apart from the type column; the getters need the
        // two to fit together.
        value.isNumber = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
        if (value.isNumber) {
            value.integer = sqlite3_column_int64(mSelect, 1);
            value.real = sqlite3_column_double(mSelect, 1);
        } else if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) {
            const void* bytes = sqlite3_column_blob(mSelect, 1);
            int size = sqlite3_column_bytes(mSelect, 1);
            // SQLite may return null for a value of zero length; the text is then simply left
            // empty.
            if (bytes)
                value.text.assign(static_cast<const char*>(bytes), static_cast<size_t>(size));
        }
    } else if (rc != SQLITE_DONE) {
        reportFailure("reading setting \"" + key + "\"");
    }
    // Ends the read, and makes the column pointers invalid, which is why the text was copied
    // above.
    sqlite3_reset(mSelect);
    sqlite3_clear_bindings(mSelect);
    return value;
}

std::size_t KeyValueStore::stringSizeForKey(const std::string& key) const
{
    if (!mDb)
        return 0;
    // The row's header holds the value's size; an open blob handle reads it and no more.
    sqlite3_stmt* find = nullptr;
    sqlite3_int64 row = 0;
    bool found = false;
    if (sqlite3_prepare_v2(mDb, "SELECT rowid FROM kv WHERE key = ?1 AND type = ?2", -1, &find, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(find, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(find, 2, TYPE_STRING);
        found = sqlite3_step(find) == SQLITE_ROW;
        if (found)
            row = sqlite3_column_int64(find, 0);
    } else {
        reportFailure("reading setting \"" + key + "\"");
    }
    sqlite3_finalize(find);
    if (!found)
        return 0;
    sqlite3_blob* blob = nullptr;
    std::size_t size = 0;
    // A number stored under the string type is no string: the blob handle refuses it.
    if (sqlite3_blob_open(mDb, "main", "kv", "value", row, 0, &blob) == SQLITE_OK)
        size = static_cast<std::size_t>(sqlite3_blob_bytes(blob));
    sqlite3_blob_close(blob);
    return size;
}

void KeyValueStore::store(const std::string& key, ValueType type, long long integer, double real,
                          const std::string* text)
{
    if (!mUpsert)
        return;
    beginPending();
    sqlite3_reset(mUpsert);
    sqlite3_bind_text(mUpsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(mUpsert, 2, type);
    if (text)
        sqlite3_bind_text(mUpsert, 3, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    else if (type == TYPE_FLOAT)
        sqlite3_bind_double(mUpsert, 3, real);
    else
        sqlite3_bind_int64(mUpsert, 3, integer);
    int rc = sqlite3_step(mUpsert);
    sqlite3_reset(mUpsert);
    sqlite3_clear_bindings(mUpsert);
    if (rc != SQLITE_DONE) {
        // SQLite may have rolled the whole transaction back; then its earlier sets are gone too.
        bool rolledBack = mInTransaction && sqlite3_get_autocommit(mDb);
        reportFailure(std::string("saving setting \"") + key + "\"" +
                      (rolledBack ? " (unsaved settings since the last save were lost)" : ""));
        if (rolledBack)
            mInTransaction = false;
    }
}

bool KeyValueStore::beginPending()
{
    // The first set after a flush opens the transaction that the next flush commits.
    if (!mInTransaction) {
        if (exec(mDb, "BEGIN"))
            mInTransaction = true;
        else
            reportFailure("starting a save");
    }
    return mInTransaction;
}

void KeyValueStore::removeValueForKey(const std::string& key)
{
    if (!mDelete)
        return;
    beginPending();
    sqlite3_reset(mDelete);
    sqlite3_bind_text(mDelete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(mDelete);
    sqlite3_reset(mDelete);
    sqlite3_clear_bindings(mDelete);
    if (rc != SQLITE_DONE) {
        const bool rolledBack = mInTransaction && sqlite3_get_autocommit(mDb);
        reportFailure(std::string("removing setting \"") + key + "\"" +
                      (rolledBack ? " (unsaved settings since the last save were lost)" : ""));
        if (rolledBack)
            mInTransaction = false;
    }
}

bool KeyValueStore::commitStringWithoutSync(const std::string& key, const std::string& value)
{
    // The sync level holds for whole transactions and cannot change inside one: the sets made
    // before this one are committed as every flush is, first.
    flush();
    const bool lowered = mPersistent && exec(mDb, "PRAGMA synchronous = NORMAL");
    setStringForKey(key, value);
    const bool committed = flush();
    if (lowered)
        exec(mDb, "PRAGMA synchronous = FULL");
    return committed;
}

bool KeyValueStore::compact()
{
    if (!flush())
        return false;
    if (!exec(mDb, "VACUUM")) {
        reportFailure("compacting settings");
        return false;
    }
    return true;
}

bool KeyValueStore::flush()
{
    if (!mDb)
        return false;
    if (mInTransaction) {
        if (!exec(mDb, "COMMIT")) {
            bool rolledBack = sqlite3_get_autocommit(mDb) != 0;
            reportFailure(rolledBack ? "saving settings (this save is lost)"
                                     : "saving settings (kept for the next save)");
            if (rolledBack)
                mInTransaction = false;
            return false;
        }
        mInTransaction = false;
        if (!mFailureSaid.empty()) {
            mFailureSaid.clear();
            logInfo("settings are saved to %s again", mPersistent ? mPath.c_str() : "memory");
        }
    }
    return mPersistent;
}

} // namespace eng
