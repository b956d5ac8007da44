// Speed of the function library's hot paths: regular expression scanning and replacing,
// Dictionary adds and lookups, number formatting and date text parsing.
#include "vbscript/core/datetime.h"
#include "vbscript/core/numfmt.h"
#include "vbscript/objects/dictionary.h"
#include "vbscript/regexp/regexp.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// Each line holds one address-like token and one digit-dash group, so the number of matches grows
// with the number of lines.
std::u16string sampleText(int lines) {
    std::u16string text;
    for (int i = 0; i < lines; ++i)
        text += u"Line " + vbs::fromUtf8(std::to_string(i)) + u": contact user" +
                vbs::fromUtf8(std::to_string(i)) + u"@example.com about order 12-34-" +
                vbs::fromUtf8(std::to_string(i)) + u"\n";
    return text;
}

void BM_RegexScanEmails(benchmark::State& state) {
    const std::u16string text = sampleText(static_cast<int>(state.range(0)));
    vbs::Regex re(u"(\\w+)@(\\w+)\\.com", {true, false});
    for (auto _ : state) {
        vbs::Captures caps;
        int position = 0, count = 0;
        // Each search resumes at caps[1], the offset the previous match left there. count is the
        // number of matches found in one pass over the text.
        while (re.search(text, position, caps) == vbs::MatchStatus::Found) {
            ++count;
            position = caps[1];
        }
        benchmark::DoNotOptimize(count);
    }
    // The text is UTF-16, so each char16_t is counted as 2 bytes.
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_RegexScanEmails)->Arg(100)->Arg(1000);

void BM_RegexReplaceGlobal(benchmark::State& state) {
    const std::u16string text = sampleText(1000);
    vbs::Regex re(u"(\\d+)-(\\d+)", {});
    for (auto _ : state) {
        std::u16string out;
        // $2 and $1 refer to the two groups, so 12-34 is written out as 34/12. In "12-34-5" the
        // remaining "-5" starts with a dash and does not match.
        vbs::replaceMatches(re, text, u"$2/$1", true, out);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_RegexReplaceGlobal);

void BM_DictionaryAddAndLookup(benchmark::State& state) {
    std::vector<vbs::Value> keys;
    for (int i = 0; i < state.range(0); ++i)
        keys.push_back(vbs::Value::string(u"key" + vbs::fromUtf8(std::to_string(i))));
    for (auto _ : state) {
        // A new dictionary is made on every iteration, so each add inserts a key that is not yet
        // there. The timing covers both the inserts and the lookups.
        vbs::Ref<vbs::Dictionary> d(new vbs::Dictionary);
        for (const vbs::Value& k : keys)
            (void)d->add(k, k);
        int found = 0;
        for (const vbs::Value& k : keys)
            found += d->exists(k);
        benchmark::DoNotOptimize(found);
    }
    // Each item is one key, and that key is both added and looked up.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DictionaryAddAndLookup)->Arg(1000)->Arg(100000);

void BM_FormatNumber(benchmark::State& state) {
    const vbs::LocaleInfo& us = vbs::localeByLcid(1033);
    double x = 1234567.891;
    for (auto _ : state) {
        benchmark::DoNotOptimize(vbs::formatNumberText(x, {}, us));
        // x changes on every iteration, so the value being formatted is never the same twice.
        x += 0.37;
    }
}
BENCHMARK(BM_FormatNumber);

void BM_ParseDateText(benchmark::State& state) {
    const vbs::LocaleInfo& us = vbs::localeByLcid(1033);
    for (auto _ : state)
        benchmark::DoNotOptimize(vbs::parseDateText(u"March 5, 2024 3:04:05 PM", us, 2024));
}
BENCHMARK(BM_ParseDateText);

} // namespace

// BENCHMARK_MAIN provides main, which reads the benchmark flags and runs every registered
// benchmark.
BENCHMARK_MAIN();
