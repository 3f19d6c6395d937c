// Prints what the model computes as one line per check, `name value`, for scripts/cross-check
// to compare between processors: the same source must give the same bits on x86-64, arm64 and
// armv7, or a game recorded or saved on one would play differently on another. Uses the model
// alone (no engine, no window), so it cross-builds with it.
#include "figures/FigureLibrary.h"
#include "model/BlockColors.h"
#include "model/RandomSource.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// FNV-1a, 64 bits, over values fed byte by byte, low byte first: the same on every processor.
class Fnv {
public:
    void bytes(std::uint64_t value, int count)
    {
        for (int i = 0; i < count; ++i) {
            mHash ^= (value >> (8 * i)) & 0xFF;
            mHash *= 0x100000001b3ULL;
        }
    }
    void u32(std::uint32_t value) { bytes(value, 4); }
    std::uint64_t value() const { return mHash; }

private:
    std::uint64_t mHash = 0xcbf29ce484222325ULL;
};

void print(const char* name, std::uint64_t hash)
{
    std::printf("%s %016" PRIx64 "\n", name, hash);
}

// The pinned games' seeds, ten thousand draws each.
std::uint64_t draws()
{
    Fnv fnv;
    for (std::int64_t seed : {31, 32, 33}) {
        RandomSource::seed(seed);
        for (int i = 0; i < 10000; ++i)
            fnv.u32(static_cast<std::uint32_t>(RandomSource::next()));
    }
    return fnv.value();
}

// The screen shade of every colour whose channels are multiples of 17 (4096 colours).
std::uint64_t shades()
{
    Fnv fnv;
    for (int r = 0; r < 256; r += 17)
        for (int g = 0; g < 256; g += 17)
            for (int b = 0; b < 256; b += 17) {
                const eng::RgbColor shade =
                    BlockColors::screenColor(eng::RgbColor(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                                           static_cast<std::uint8_t>(b)));
                fnv.bytes(shade.r, 1);
                fnv.bytes(shade.g, 1);
                fnv.bytes(shade.b, 1);
            }
    return fnv.value();
}

// Every figure of the full set in its four turns, as the masks the traces are matched against.
std::uint64_t figures()
{
    Fnv fnv;
    for (const FiguresContainer& figure : FigureLibrary::singleton()->mFullSet) {
        fnv.u32(static_cast<std::uint32_t>(figure.mMaxStrokes));
        for (const FigureMask& turn : figure.mRotations) {
            fnv.u32(static_cast<std::uint32_t>(turn.mRows));
            fnv.u32(static_cast<std::uint32_t>(turn.mCols));
            fnv.u32(static_cast<std::uint32_t>(turn.mBitMask));
        }
    }
    return fnv.value();
}

// A float sum of 100,000 products: where a compiler fuses a·b + c into one rounding (GCC does
// on arm64 and VFPv4 unless -ffp-contract=off), the last bits differ from x86-64's.
std::uint64_t floats()
{
    Fnv fnv;
    float sum = 0.0f;
    double wide = 0.0;
    for (int i = 1; i <= 100000; ++i) {
        const float x = static_cast<float>(i) * 0.001f;
        sum = sum * 0.99999f + x * 1.00001f;
        wide = wide * 0.999999 + static_cast<double>(x) * 1.000001;
    }
    std::uint32_t sumBits = 0;
    std::uint64_t wideBits = 0;
    std::memcpy(&sumBits, &sum, sizeof sum);
    std::memcpy(&wideBits, &wide, sizeof wide);
    fnv.u32(sumBits);
    fnv.bytes(wideBits, 8);
    return fnv.value();
}

} // namespace

int main()
{
    print("draws", draws());
    print("shades", shades());
    print("figures", figures());
    print("floats", floats());
    return 0;
}
