// KeyValueStore's calls that are the same on every backend: the shared store, construction, and
// the typed values. Each backend (KeyValueStore.cpp's SQLite file, KeyValueStoreWeb.cpp's
// IndexedDB) provides opening, load(), store(), removal and flush; the conversions between the
// stored types and the ones asked for live here once.

#include "engine/store/KeyValueStore.h"

#include <climits>
#include <cmath>
#include <string>
#include <utility>

namespace eng {
namespace {

// Saturates instead of wrapping: a stored 3000000000 comes back as 2147483647, where a bare cast
// would typically give a negative number.
int clampToInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

KeyValueStore& KeyValueStore::shared()
{
    // Destroyed at exit, which commits sets that were never flushed.
    static KeyValueStore instance;
    // The static's initializer runs reopen() on the first call alone; the comma expression drops
    // its result, so a store that fell back to memory is returned like any other.
    static const bool opened = (instance.reopen(), true);
    (void)opened;
    return instance;
}

// Also passes on a trouble noted before there was a listener, such as one met while opening.
void KeyValueStore::setTroubleListener(TroubleListener listener)
{
    mTroubleListener = std::move(listener);
    tellTrouble();
}

// Keeps just the latest trouble, so a listener set later hears that one and none before it.
void KeyValueStore::noteTrouble(Trouble trouble, const std::string& detail)
{
    mTrouble = trouble;
    mTroubleDetail = detail;
    tellTrouble();
}

void KeyValueStore::tellTrouble()
{
    // The insert must stay last: tested earlier, it would mark a trouble as told while nobody
    // listens. Marking before the call also stops a listener that causes the same trouble from
    // being called again for it.
    if (mTrouble == Trouble::None || !mTroubleListener || !mToldTroubles.insert(mTrouble).second)
        return;
    // Copied: the listener may set another.
    const TroubleListener listener = mTroubleListener;
    listener(mTrouble, mTroubleDetail);
}

KeyValueStore::KeyValueStore()
{
    openInMemory(nullptr);
}

KeyValueStore::KeyValueStore(const std::string& path)
{
    // The result of open() is dropped here; isPersistent() tells whether the file is in use.
    open(path);
}

// The type tag picks the converter. A missing key, a string and a float saved as NaN all arrive
// with isNumber false and give the default.
template <class T, class FromInteger, class FromReal>
T KeyValueStore::loadNumber(const std::string& key, T defaultValue, FromInteger fromInteger, FromReal fromReal) const
{
    StoredValue value = load(key);
    if (!value.isNumber)
        return defaultValue;
    switch (value.type) {
    case TYPE_INT:
    case TYPE_BOOL: return fromInteger(value.integer);
    case TYPE_FLOAT: return fromReal(value.real);
    default: return defaultValue;
    }
}

int KeyValueStore::getIntegerForKey(const std::string& key, int defaultValue) const
{
    return loadNumber(key, defaultValue, clampToInt, [defaultValue](double real) {
        if (std::isnan(real))
            return defaultValue;
        // The range is tested before the cast, since casting a double outside int's range is
        // undefined. In range, the cast truncates: -3.9 gives -3.
        if (real >= static_cast<double>(INT_MAX))
            return INT_MAX;
        if (real <= static_cast<double>(INT_MIN))
            return INT_MIN;
        return static_cast<int>(real);
    });
}

long long KeyValueStore::getInteger64ForKey(const std::string& key, long long defaultValue) const
{
    return loadNumber(
        key, defaultValue, [](long long integer) { return integer; },
        [defaultValue](double real) {
            if (std::isnan(real))
                return defaultValue;
            // 2^63 is the first double past the range.
            if (real >= 9223372036854775808.0)
                return LLONG_MAX;
            if (real <= -9223372036854775808.0)
                return LLONG_MIN;
            return static_cast<long long>(real);
        });
}

// Integers past 2^53 may round: 9007199254740993 reads as 9007199254740992.
double KeyValueStore::getDoubleForKey(const std::string& key, double defaultValue) const
{
    return loadNumber(
        key, defaultValue, [](long long integer) { return static_cast<double>(integer); },
        [](double real) { return real; });
}

float KeyValueStore::getFloatForKey(const std::string& key, float defaultValue) const
{
    return loadNumber(
        key, defaultValue, [](long long integer) { return static_cast<float>(integer); },
        [](double real) { return static_cast<float>(real); });
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const
{
    // A fraction counts as true: 0.5 gives true here but 0 through getIntegerForKey.
    return loadNumber(
        key, defaultValue, [](long long integer) { return integer != 0; }, [](double real) { return real != 0.0; });
}

std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& defaultValue) const
{
    StoredValue value = load(key);
    // A stored empty string is returned as it is, not replaced by the default.
    if (value.type != TYPE_STRING || value.isNumber)
        return defaultValue;
    return value.text;
}

void KeyValueStore::setIntegerForKey(const std::string& key, int value)
{
    store(key, TYPE_INT, value, 0.0, nullptr);
}

void KeyValueStore::setInteger64ForKey(const std::string& key, long long value)
{
    store(key, TYPE_INT, value, 0.0, nullptr);
}

void KeyValueStore::setFloatForKey(const std::string& key, float value)
{
    store(key, TYPE_FLOAT, 0, value, nullptr);
}

void KeyValueStore::setDoubleForKey(const std::string& key, double value)
{
    store(key, TYPE_FLOAT, 0, value, nullptr);
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value)
{
    store(key, TYPE_BOOL, value ? 1 : 0, 0.0, nullptr);
}

void KeyValueStore::setStringForKey(const std::string& key, const std::string& value)
{
    // For TYPE_STRING, store() reads through this pointer without a null test; the other setters
    // may pass nullptr.
    store(key, TYPE_STRING, 0, 0.0, &value);
}

} // namespace eng
