/*
 * Writes a YAML package source of generated multiple-choice questions for the speed benchmark.
 * writePoolSource writes the test header and then one entry per question through writeQuestion.
 * Every field of question k, its text included, follows from k alone, so the same count always
 * gives the same file.
 */
#include "bench_pool.h"

#include <cctype>
#include <cstdint>
#include <fstream>
#include <string>

namespace velmora::bench {
namespace {

// The text loop below stops at the first word that brings the length to at least this, so texts
// run slightly over 1200 characters.
constexpr int kTextLength = 1200;
constexpr const char* kWords[] = {"the",   "river",  "carries", "a",     "small", "stone",
                                  "past",  "every",  "field",   "where", "wind",  "and",
                                  "light", "gather", "over",    "old",   "walls", "slowly"};

// About kTextLength characters of words chosen by a small fixed generator from seed.
std::string prose(std::uint32_t seed) {
    std::string text;
    while (text.size() < kTextLength) {
        // A linear congruential step on an unsigned 32-bit value, so it wraps modulo 2^32; the
        // same seed always gives the same words.
        seed = seed * 1664525u + 1013904223u;
        // The upper bits are used, taken modulo the 18 words.
        text += kWords[(seed >> 16) % (sizeof kWords / sizeof *kWords)];
        text += ' ';
    }
    return text;
}

std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void writeQuestion(std::ofstream& out, int k) {
    // For k = 5 the category is kPoolCategories[1], "Geometry", the weight is 1 + 5 % 9 = 6 and
    // the correct letter is 'A' + 1, 'B'.
    const std::string category = kPoolCategories[k % 4];
    out << "  - id: " << k << "\n    kind: multiple-choice\n    category: " << category
        << "\n    weight: " << 1 + k % 9 << "\n    shuffle-choices: true\n    text: \""
        << prose(std::uint32_t(k)) << "question " << k << " about " << lower(category)
        << "\"\n    choices: [\"first choice\", \"second choice\", \"third choice\", \"fourth "
           "choice\"]\n    correct: "
        << char('A' + k % 4) << "\n    explanation: \"Because of reason " << k << ".\"\n";
}

} // namespace

bool writePoolSource(const std::string& folder, int questions) {
    std::ofstream out(folder + "/package.yaml");
    out << "format: 1\ntest:\n  title: Benchmark pool\n  ShuffleQuestions: true\nquestions:\n";
    for (int k = 1; k <= questions; ++k)
        writeQuestion(out, k);
    out.close();
    // close() flushes first, so the stream state also reports a failed open or any failed write.
    return bool(out);
}

} // namespace velmora::bench
