// Laying out an HTML label document against QTextDocument laying out the same text at the same
// width, and the growth of layout time with the length of the text. Prints the ratios at the end.

#include "render/html_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

using namespace velmora::render;

// Both layouts use this width, so the heights they return and their times refer to the same line
// breaking.
constexpr double kWidth = 600;

// About size characters of paragraphs, lists and links around one table of rows rows.
QString sampleHtml(int size, int rows = 50) {
    // The table is built first because its length decides how many paragraphs fit around it.
    QString table = QStringLiteral("<table width=90% border=1 cellpadding=3>");
    for (int row = 0; row < rows; ++row) {
        table += QStringLiteral("<tr>");
        for (int cell = 0; cell < 4; ++cell)
            table += QStringLiteral("<td>row %1 cell %2 with some words</td>").arg(row).arg(cell);
        table += QStringLiteral("</tr>");
    }
    table += QStringLiteral("</table>");
    const QString paragraph = QStringLiteral(
        "<p>The <b>quick</b> brown fox jumps over the <i>lazy</i> dog near the "
        "<a href='http://example.org/a'>river bank</a>, and <font color=red>then</font> it "
        "rests for a while before it runs on.</p><ul><li>first point</li><li>second point</li></ul>");
    QString body;
    bool tableIn = false;
    // The loop stops 26 characters short of size, the length of the html and body tags added at
    // the end, so the result is about size characters long. Until the table is placed, its length
    // counts as already used.
    while (body.size() + (tableIn ? 0 : table.size()) < size - 26) {
        body += paragraph;
        // The table goes in once the paragraphs fill half of the space the table leaves free, so
        // it ends up near the middle of the body.
        if (!tableIn && body.size() >= (size - table.size()) / 2) {
            body += table;
            tableIn = true;
        }
    }
    // If size is too small for the loop to reach the midpoint, or for it to run at all, the table
    // is appended anyway, so every sample holds one table.
    if (!tableIn) body += table;
    return QStringLiteral("<html><body>") + body + QStringLiteral("</body></html>");
}

HtmlLayoutOptions options() {
    HtmlLayoutOptions o;
    o.width = kWidth;
    // This is the same family that layoutTextDocument sets as its default font, so both sides
    // measure the same glyphs.
    o.defaultFontName = QStringLiteral("DejaVu Sans");
    return o;
}

double layoutLabel(const QString& html) {
    // Returning the bottom makes the result depend on the whole layout, and DoNotOptimize keeps
    // that work from being dropped.
    return layoutHtml(parseHtml(html), options()).bottom;
}

double layoutTextDocument(const QString& html) {
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    document.setHtml(html);
    // Reading documentSize below makes the layout run over the whole document at this width.
    document.setTextWidth(kWidth);
    return document.documentLayout()->documentSize().height();
}

void BM_HtmlLabelLayout(benchmark::State& state) {
    // range(0) is in kilobytes: Arg(10) asks for 10 * 1024 = 10240 characters.
    const QString html = sampleHtml(static_cast<int>(state.range(0)) * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(layoutLabel(html));
}
BENCHMARK(BM_HtmlLabelLayout)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_QTextDocumentLayout(benchmark::State& state) {
    const QString html = sampleHtml(static_cast<int>(state.range(0)) * 1024);
    for (auto _ : state)
        benchmark::DoNotOptimize(layoutTextDocument(html));
}
BENCHMARK(BM_QTextDocumentLayout)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// Median milliseconds of runs of one layout.
template <typename F> double medianMs(F layout, const QString& html, int runs = 7) {
    // Each run is timed separately, so one slow run cannot move the median.
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(layout(html));
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    // With the sorted times, the default of 7 runs gives index 3 (the fourth), and 3 runs give
    // index 1.
    return times[times.size() / 2];
}

void printRatios() {
    const QString large = sampleHtml(100 * 1024);
    // These results are discarded.
    medianMs(layoutLabel, large, 3); // fonts and glyph caches warm before the measured runs
    medianMs(layoutTextDocument, large, 3);
    const double label100 = medianMs(layoutLabel, large);
    const double document100 = medianMs(layoutTextDocument, large);
    std::printf("100 KB (%lld chars, 50-row table): HTML label %.2f ms, QTextDocument %.2f ms, "
                "ratio %.2f (goal <= 10)\n",
                static_cast<long long>(large.size()), label100, document100, label100 / document100);
    // the same mixture at a tenth of the length: 5 table rows instead of 50
    const QString small = sampleHtml(10 * 1024, 5);
    // With 5 rows instead of 50, the table takes about the same share of the text as in the 100 KB
    // sample. This makes the ratio printed below a measure of length alone.
    const double label10 = medianMs(layoutLabel, small);
    std::printf("growth: 10 KB (%lld chars) %.2f ms, 100 KB %.2f ms, ratio %.2f for %.1f times the "
                "text\n",
                static_cast<long long>(small.size()), label10, label100, label100 / label10,
                double(large.size()) / small.size());
    // The 500 rows keep the same table share at ten times the length. Only 3 runs are made because
    // each one is long.
    const QString huge = sampleHtml(1000 * 1024, 500);
    const double label1000 = medianMs(layoutLabel, huge, 3);
    std::printf("growth: 1000 KB (%lld chars) %.2f ms, ratio %.2f to 100 KB\n",
                static_cast<long long>(huge.size()), label1000, label1000 / label100);
}

} // namespace

int main(int argc, char** argv) {
    // This has to be set before QGuiApplication is constructed, so that fonts can be measured
    // without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // This runs after the registered benchmarks and takes its own timings, whatever filters were
    // passed on the command line.
    printRatios();
    return 0;
}
