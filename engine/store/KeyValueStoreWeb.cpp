// KeyValueStore in the browser: the same typed values by the same keys, kept in IndexedDB.
// The page reads the saved records before the game starts (platform/web's page script), so
// reads here are synchronous; a flush writes every set since the last one in one IndexedDB
// transaction, which the browser applies whole or not at all. Where the browser refuses storage
// (private windows, blocked site data, no IndexedDB) the store runs in memory and says so once.
// The desktop build keeps its SQLite file (KeyValueStore.cpp); CMake picks one of the two.

#include "engine/store/KeyValueStore.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

// Every store lives in the page's tessarixStore (the page script), by name: the persistent one
// by its path, in-memory ones by their address.
// clang-format off
EM_JS(int, tessarix_store_open, (const char* name, int wantPersistent), {
    return Module.tessarixStore.open(UTF8ToString(name), wantPersistent !== 0) ? 1 : 0;
});
EM_JS(void, tessarix_store_drop, (const char* name), {
    Module.tessarixStore.drop(UTF8ToString(name));
});
EM_JS(char*, tessarix_store_failure, (), {
    const text = Module.tessarixStore.failure || "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// 0 when missing; else the type, with the value in the out parameters: a real as a number,
// an integer or a string as a new C string (integers travel as decimal text, so 64-bit ones
// stay exact past JavaScript's 2^53).
EM_JS(int, tessarix_store_get, (const char* name, const char* key, double* number, char** text), {
    const record = Module.tessarixStore.get(UTF8ToString(name), UTF8ToString(key));
    if (!record)
        return 0;
    HEAPF64[number >> 3] = typeof record.value === "number" ? record.value : NaN;
    if (record.type !== 2) {
        const value = String(record.value);
        const size = lengthBytesUTF8(value) + 1;
        const out = _malloc(size);
        stringToUTF8(value, out, size);
        HEAP32[text >> 2] = out;
    }
    return record.type;
});
// The UTF-8 size of a string record, 0 for anything else; the string stays in the page.
EM_JS(double, tessarix_store_string_size, (const char* name, const char* key), {
    const record = Module.tessarixStore.get(UTF8ToString(name), UTF8ToString(key));
    return record && record.type === 4 ? lengthBytesUTF8(String(record.value)) : 0;
});
// Integers and strings come as text, reals as a number; an integer is kept as a number where
// that is exact.
EM_JS(void, tessarix_store_set, (const char* name, const char* key, int type, double number, const char* text), {
    let value = number;
    if (type === 4)
        value = UTF8ToString(text);
    else if (type !== 2) {
        const digits = UTF8ToString(text);
        value = Number.isSafeInteger(Number(digits)) ? Number(digits) : digits;
    }
    Module.tessarixStore.set(UTF8ToString(name), UTF8ToString(key), {type: type, value: value});
});
EM_JS(void, tessarix_store_remove, (const char* name, const char* key), {
    Module.tessarixStore.remove(UTF8ToString(name), UTF8ToString(key));
});
EM_JS(int, tessarix_store_flush, (const char* name), {
    return Module.tessarixStore.flush(UTF8ToString(name)) ? 1 : 0;
});
// clang-format on

namespace eng {
namespace {

// The record types, as the desktop store numbers them.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeBool = 3;
constexpr int kTypeString = 4;

// The page script's name of a store: its path, or its address while it lives in memory.
std::string storeName(const std::string& path, const void* store)
{
    return path.empty() ? "memory:" + std::to_string(reinterpret_cast<std::uintptr_t>(store)) : path;
}

std::string takeString(char* text)
{
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

} // namespace

KeyValueStore::~KeyValueStore()
{
    close();
}

// In-memory stores are made by the page script on their first set.
void KeyValueStore::openInMemory(sqlite3*)
{
    mPersistent = false;
    mPath.clear();
}

bool KeyValueStore::open(const std::string& path)
{
    close();
    mPersistent = tessarix_store_open(path.c_str(), 1) != 0;
    mPath = path;
    if (!mPersistent) {
        const std::string why = takeString(tessarix_store_failure());
        logError("the browser keeps no saved settings (%s); this visit's settings last until the page closes",
                 why.c_str());
        openInMemory(nullptr);
    }
    return mPersistent;
}

bool KeyValueStore::reopen()
{
    return open(FileUtils::shared().dataDir() + "/" + fileName());
}

void KeyValueStore::close()
{
    if (mPersistent)
        flush();
    tessarix_store_drop(storeName(mPath, this).c_str());
    openInMemory(nullptr);
}

KeyValueStore::StoredValue KeyValueStore::load(const std::string& key) const
{
    StoredValue value;
    double number = NAN;
    char* text = nullptr;
    const int type = tessarix_store_get(storeName(mPath, this).c_str(), key.c_str(), &number, &text);
    const std::string written = takeString(text);
    if (type == kTypeString) {
        value.type = TYPE_STRING;
        value.text = written;
    } else if (type == kTypeInt || type == kTypeBool) {
        value.type = static_cast<ValueType>(type);
        value.isNumber = true;
        value.integer = std::strtoll(written.c_str(), nullptr, 10);
    } else if (type == kTypeFloat) {
        // A float saved as NaN reads back as the default, as on the desktop.
        value.type = TYPE_FLOAT;
        value.isNumber = !std::isnan(number);
        value.real = number;
    }
    return value;
}

std::size_t KeyValueStore::stringSizeForKey(const std::string& key) const
{
    return static_cast<std::size_t>(tessarix_store_string_size(storeName(mPath, this).c_str(), key.c_str()));
}

void KeyValueStore::store(const std::string& key, ValueType type, long long integer, double real,
                          const std::string* text)
{
    const std::string digits = std::to_string(integer);
    const char* written = type == TYPE_STRING ? text->c_str() : type == TYPE_FLOAT ? nullptr : digits.c_str();
    tessarix_store_set(storeName(mPath, this).c_str(), key.c_str(), type, real, written);
}

void KeyValueStore::removeValueForKey(const std::string& key)
{
    tessarix_store_remove(storeName(mPath, this).c_str(), key.c_str());
}

bool KeyValueStore::commitStringWithoutSync(const std::string& key, const std::string& value)
{
    // IndexedDB leaves the sync to the browser: the same commit as any other.
    flush();
    setStringForKey(key, value);
    return flush();
}

bool KeyValueStore::compact()
{
    // IndexedDB gives the space of removed records back by itself.
    return flush();
}

bool KeyValueStore::flush()
{
    // The transaction completes after this returns; a failure is said by the page script, and
    // its sets are kept for the next flush.
    return mPersistent && tessarix_store_flush(mPath.c_str()) != 0;
}

} // namespace eng
