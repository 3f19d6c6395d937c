#pragma once

// KeyValueStore: the game's saved settings, typed values by string key, in one SQLite file.
// Implements: get/set of int, float, bool and string values with defaults; a string's size
// without its text; compact() to give removed values' space back; flush() as the one
// commit point, so a save is all-or-nothing (a crash or kill leaves the previous or the new
// state); keys and values only ever as bound parameters; a file that is not a database of ours
// (ours carry an application id and hold only our table) moved aside to "<file>.bad-<unix time>"
// (never deleted) and replaced by a fresh store; a file
// or dir that cannot be written replaced by a store in memory, both said in one stderr line.
// Does not implement: several processes writing one store at once (the second waits, then runs in
// memory), listing keys, change notification.
// Depends on: SQLite 3, FileUtils (the data dir of the shared store).
//
// Every value keeps the type it was set with. Reading it as another type:
// - int, float and bool convert among themselves: a float read as int is truncated toward zero
//   and clamped to the int range, a number read as bool is "not zero", a bool read as a number is
//   0 or 1;
// - strings and numbers do not mix: either read as the other gives the default;
// - a float set to NaN reads back as the default (SQLite keeps no NaN).
//
// Sets are visible to gets at once but reach the file only with flush() (or close(), which
// flushes). Used from the main thread only.

#include <cstddef>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class KeyValueStore {
public:
    // The game's store: settings.db in FileUtils' data dir, opened on first use.
    static KeyValueStore& shared();
    static const char* fileName() { return "settings.db"; }

    // A store in memory until open() points it at a file.
    KeyValueStore();
    explicit KeyValueStore(const std::string& path);
    ~KeyValueStore();

    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Flushes and closes the current store, then opens the file at path (created when missing).
    // Returns true when the store is on disk, false when it fell back to memory.
    bool open(const std::string& path);
    // Same, on settings.db in FileUtils::shared().dataDir() as it is now (tests and the driver
    // point the shared store at a fresh dir with FileUtils::setDataDir first).
    bool reopen();
    // Flushes and drops the file; the store is empty and in memory afterwards.
    void close();

    // True when sets reach a file with flush(); false when the store lives in memory.
    bool isPersistent() const { return mPersistent; }
    // The file of the store, "" when in memory.
    const std::string& path() const { return mPath; }

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    // The same values at full width: an int set either way reads back whole as a 64-bit
    // integer, a float as a double (a real read as an integer is truncated and clamped).
    long long getInteger64ForKey(const std::string& key, long long defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {}) const;
    // The size in bytes of the string set for `key` (0 when it holds none), found without reading
    // the string: a caller can refuse a value too large to load before it costs anything.
    std::size_t stringSizeForKey(const std::string& key) const;

    void setIntegerForKey(const std::string& key, int value);
    // Stored as an int (getIntegerForKey clamps it to the int range), a double as a float.
    void setInteger64ForKey(const std::string& key, long long value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setBoolForKey(const std::string& key, bool value);
    void setStringForKey(const std::string& key, const std::string& value);
    // The key and its value are gone (a get gives the default); reaches the file with flush().
    void removeValueForKey(const std::string& key);

    // Flushes, then gives the space of removed values back to the file system: for after a value
    // far larger than any the store keeps was removed. Rewrites the whole file; not for play.
    bool compact();
    // Commits every set since the last flush in one transaction. True when they are on disk;
    // false when the store is in memory or the write failed (logged; the sets stay pending and the
    // next flush tries again when SQLite kept them, else they are gone and the log says so).
    bool flush();
    // Commits the sets made so far (as flush() does), then sets `key` to `value` and commits it
    // without waiting for the disk: it survives the process being killed at any moment after, and
    // the file stays whole even on a power loss, which may take this one commit back. For a value
    // saved often during play, where a sync would cost frames. False as flush() says.
    bool commitStringWithoutSync(const std::string& key, const std::string& value);

private:
    // Foreign: a sound database, but another program's (neither stamped by us nor holding our
    // table alone).
    enum class OpenResult { Ok, NotADatabase, Foreign, Unwritable };
    enum ValueType { TYPE_NONE = 0, TYPE_INT = 1, TYPE_FLOAT = 2, TYPE_BOOL = 3, TYPE_STRING = 4 };
    struct StoredValue {
        ValueType type = TYPE_NONE;
        bool isNumber = false; // integer or real storage; false for text and for NULL
        long long integer = 0;
        double real = 0.0;
        std::string text;
    };

    // Opens path into mDb. On Unwritable, *readable keeps the handle when the file could still
    // be read (its values are copied into memory), else it is closed.
    OpenResult openFile(const std::string& path, std::string& reason, sqlite3** readable);
    void openInMemory(sqlite3* copyFrom);
    bool prepareStatements(sqlite3* db);
    void finalizeStatements();
    void closeHandle();
    static bool moveAside(const std::string& path, std::string& movedTo, std::string& reason);
    StoredValue load(const std::string& key) const;
    // A stored int or bool through fromInteger, a float through fromReal; the default for
    // anything else (strings, missing keys).
    template <class T, class FromInteger, class FromReal>
    T loadNumber(const std::string& key, T defaultValue, FromInteger fromInteger, FromReal fromReal) const;
    void store(const std::string& key, ValueType type, long long integer, double real, const std::string* text);
    // Opens the transaction the next flush commits, unless one is open. False when it cannot.
    bool beginPending();
    void reportFailure(const std::string& what) const;

    sqlite3* mDb = nullptr;
    sqlite3_stmt* mSelect = nullptr;
    sqlite3_stmt* mUpsert = nullptr;
    sqlite3_stmt* mDelete = nullptr;
    std::string mPath;
    bool mPersistent = false;
    bool mInTransaction = false;
    // The reason of the failure last said: a save that fails every few seconds for the same
    // reason (a full disk) is said once, again only when the reason changes, and the first
    // save that works after it says so. "" while saves work.
    mutable std::string mFailureSaid;
};

} // namespace eng
