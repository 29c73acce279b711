#include "plot/title_text.h"

#include <QFontMetricsF>
#include <QString>
#include <algorithm>

namespace plot {
namespace {

// Subscripts and superscripts at 70 % of the size.
QFont ScriptFont(const QFont& font) {
    QFont small = font;
    if (font.pixelSize() > 0) {
        small.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * 0.7))));
    } else {
        small.setPointSizeF(font.pointSizeF() * 0.7);
    }
    return small;
}

const QFont& FontFor(const TextRun& run, const QFont& normal, const QFont& script) {
    return run.script == Script::Normal ? normal : script;
}

void Append(TitleLine& line, const TextRun& run) {
    if (run.text.empty()) return;
    if (!line.empty() && line.back().script == run.script) {
        line.back().text += run.text;
    } else {
        line.push_back(run);
    }
}

// The title split into words at its blanks (in normal text), each word its runs.
std::vector<TitleLine> Words(const std::vector<TextRun>& title) {
    std::vector<TitleLine> words(1);
    for (const TextRun& run : title) {
        if (run.script != Script::Normal) {
            Append(words.back(), run);
            continue;
        }
        std::size_t start = 0;
        while (start <= run.text.size()) {
            const std::size_t blank = run.text.find(' ', start);
            const std::size_t end = blank == std::string::npos ? run.text.size() : blank;
            Append(words.back(), {run.text.substr(start, end - start), Script::Normal});
            if (blank == std::string::npos) break;
            if (!words.back().empty()) words.emplace_back();
            start = blank + 1;
        }
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

TitleLine Join(const std::vector<TitleLine>& words, std::size_t from, std::size_t to) {
    TitleLine line;
    for (std::size_t i = from; i < to; ++i) {
        if (i > from) Append(line, {" ", Script::Normal});
        for (const TextRun& r : words[i]) Append(line, r);
    }
    return line;
}

}  // namespace

double LineWidth(const TitleLine& line, const QFont& font) {
    const QFont script = ScriptFont(font);
    double width = 0;
    for (const TextRun& r : line) width += QFontMetricsF(FontFor(r, font, script)).horizontalAdvance(QString::fromStdString(r.text));
    return width;
}

double LineHeight(const QFont& font) { return QFontMetricsF(font).height() * 1.08; }

std::vector<TitleLine> BreakTitle(const std::vector<TextRun>& title, const QFont& font, double width) {
    const std::vector<TitleLine> words = Words(title);
    if (words.empty()) return {};
    const TitleLine whole = Join(words, 0, words.size());
    if (LineWidth(whole, font) <= width) return {whole};
    // The symbol and "=" above the definition.
    for (std::size_t i = 1; i + 1 < words.size(); ++i) {
        if (words[i].size() == 1 && words[i].front().text == "=") {
            const TitleLine symbol = Join(words, 0, i + 1), definition = Join(words, i + 1, words.size());
            if (LineWidth(symbol, font) <= width && LineWidth(definition, font) <= width) return {symbol, definition};
            break;
        }
    }
    // Word by word.
    std::vector<TitleLine> lines;
    std::size_t from = 0;
    for (std::size_t to = 1; to <= words.size(); ++to) {
        if (to > from + 1 && LineWidth(Join(words, from, to), font) > width) {
            lines.push_back(Join(words, from, to - 1));
            from = to - 1;
        }
    }
    lines.push_back(Join(words, from, words.size()));
    return lines;
}

void DrawLine(QPainter& painter, const TitleLine& line, const QFont& font, QPointF origin) {
    const QFont script = ScriptFont(font);
    const double ascent = QFontMetricsF(font).ascent();
    double x = origin.x();
    for (const TextRun& r : line) {
        const QFont& f = FontFor(r, font, script);
        const double shift = r.script == Script::Sub ? 0.25 * ascent : r.script == Script::Super ? -0.4 * ascent : 0.0;
        painter.setFont(f);
        const QString text = QString::fromStdString(r.text);
        painter.drawText(QPointF(x, origin.y() + shift), text);
        x += QFontMetricsF(f).horizontalAdvance(text);
    }
}

}  // namespace plot
