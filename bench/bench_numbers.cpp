// Short number forms and percentage growth, each against the text-cutting way they are defined by.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/numeric/big_integer.h"
#include "platform/text/number_format.h"
#include "state/cls_com_fun.h"

namespace {

// Times the short number forms and the percentage step of ClsComFun next to versions that cut
// decimal text, on values of 6, 20 and 45 digits. Each direct benchmark first compares its result
// with the naive one through Agree and is skipped if they differ; the naive benchmarks run without
// that check. The value is built before the timed loop, so parsing it is not measured.
const text::NumberFormat& Grouped() {
    static const text::NumberFormat format("#,##0");
    return format;
}

// A value with the given number of decimal digits: 1234567890123...
BigInteger ValueOfDigits(int digits) {
    std::string text;
    // The digits run from 1 to 9 and start again, so 12 digits give 123456789123. No zero occurs,
    // so the value has exactly the length asked for.
    for (int i = 0; i < digits; ++i) text += static_cast<char>('1' + i % 9);
    return BigInteger::Parse(text);
}

// The whole decimal text, cut, the prefix parsed back and formatted.
std::string NaiveShortForm(const BigInteger& value, std::size_t wholeDigits) {
    const std::string digits = value.ToString();
    if (digits.size() <= wholeDigits) return Grouped().Format(BigInteger::Parse(digits));
    // Groups of three to cut, rounded up so that at most wholeDigits remain. With 20 digits and
    // wholeDigits 6 this is 13 / 3 + 1 = 5: five digits stay and the result is 12,345E. The return
    // above keeps the unsigned subtraction from wrapping.
    const std::size_t groups = std::min<std::size_t>((digits.size() - wholeDigits - 1) / 3 + 1, 13);
    const BigInteger shown = BigInteger::Parse(digits.substr(0, digits.size() - groups * 3));
    return Grouped().Format(shown) + static_cast<char>('A' + groups - 1);
}

BigInteger NaiveGetBIntI(const BigInteger& b1, std::string_view a, bool plusFlag) {
    // The length of the text sets the scale, leading zeros included: 123456 with "99" gives
    // 12222144, loses two digits and adds 122221; with "045" it gives 5555520, loses three and
    // adds 5555.
    const BigInteger p = b1 * BigInteger::Parse(a);
    const std::string digits = p.ToString();
    // Cutting would leave no digits, so the step is 1 and the value still changes.
    if (digits.size() <= a.size()) return plusFlag ? b1 + 1 : b1 - 1;
    const BigInteger q = BigInteger::Parse(digits.substr(0, digits.size() - a.size()));
    return plusFlag ? b1 + q : b1 - q;
}

template <class Direct, class Naive>
bool Agree(benchmark::State& state, Direct direct, Naive naive) {
    if (direct() == naive()) return true;
    state.SkipWithError("direct and naive results differ");
    return false;
}

void BM_BigIntDisplay(benchmark::State& state) {
    const BigInteger value = ValueOfDigits(static_cast<int>(state.range(0)));
    if (!Agree(
            state, [&] { return ClsComFun::BigIntDisplay(value); }, [&] { return NaiveShortForm(value, 6); }))
        return;
    for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(ClsComFun::BigIntDisplay(value));
}

void BM_BigIntDisplayNaive(benchmark::State& state) {
    const BigInteger value = ValueOfDigits(static_cast<int>(state.range(0)));
    for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(NaiveShortForm(value, 6));
}

void BM_BigIntDisplay3(benchmark::State& state) {
    const BigInteger value = ValueOfDigits(static_cast<int>(state.range(0)));
    if (!Agree(
            state, [&] { return ClsComFun::BigIntDisplay3(value); },
            [&] { return NaiveShortForm(value, 3); }))
        return;
    for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(ClsComFun::BigIntDisplay3(value));
}

void BM_BigIntDisplay3Naive(benchmark::State& state) {
    const BigInteger value = ValueOfDigits(static_cast<int>(state.range(0)));
    for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(NaiveShortForm(value, 3));
}

void BM_GetBIntI(benchmark::State& state, const char* a) {
    const BigInteger value = ValueOfDigits(static_cast<int>(state.range(0)));
    if (!Agree(
            state, [&] { return ClsComFun::GetBIntI(value, a, true); },
            [&] { return NaiveGetBIntI(value, a, true); }))
        return;
    for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(ClsComFun::GetBIntI(value, a, true));
}

void BM_GetBIntINaive(benchmark::State& state, const char* a) {
    const BigInteger value = ValueOfDigits(static_cast<int>(state.range(0)));
    for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(NaiveGetBIntI(value, a, true));
}

}  // namespace

BENCHMARK(BM_BigIntDisplay)->Arg(6)->Arg(20)->Arg(45);
BENCHMARK(BM_BigIntDisplayNaive)->Arg(6)->Arg(20)->Arg(45);
// Six digits already shorten here, to 123A. 45 digits would need 14 groups, so the cap of 13
// leaves 123,456M.
BENCHMARK(BM_BigIntDisplay3)->Arg(6)->Arg(20)->Arg(45);
BENCHMARK(BM_BigIntDisplay3Naive)->Arg(6)->Arg(20)->Arg(45);
BENCHMARK_CAPTURE(BM_GetBIntI, pct99, "99")->Arg(6)->Arg(20)->Arg(45);
BENCHMARK_CAPTURE(BM_GetBIntINaive, pct99, "99")->Arg(6)->Arg(20)->Arg(45);
BENCHMARK_CAPTURE(BM_GetBIntI, pct045, "045")->Arg(6)->Arg(20)->Arg(45);
BENCHMARK_CAPTURE(BM_GetBIntINaive, pct045, "045")->Arg(6)->Arg(20)->Arg(45);
