#include "plot/legend.h"

#include <algorithm>

#include "fdravel/common/escape_text.h"

namespace plot {
namespace {

struct Group {
    std::string name;
    std::vector<const Series*> curves;  // the first series of each label, in order
};

LegendLine Sample(std::string text, const Series& s) {
    LegendLine line;
    line.text = std::move(text);
    line.colour = s.colour;
    line.style = s.styles.empty() ? Style::Stable : s.styles.front();
    // A line is shown solid: its other styles are explained by the key.
    if (!s.markers && line.style != Style::File) line.style = Style::Stable;
    line.markers = s.markers;
    line.marker = s.marker;
    line.hollow = s.hollow;
    line.truncatedFamily = s.truncatedFamily;
    return line;
}

}  // namespace

std::vector<LegendLine> BuildLegend(const Plot& plot) {
    std::vector<Group> groups;
    for (const Series& s : plot.series) {
        if (!s.inLegend) continue;
        auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& x) { return x.name == s.group; });
        if (g == groups.end()) {
            groups.push_back({s.group, {}});
            g = groups.end() - 1;
        }
        const bool known = std::any_of(g->curves.begin(), g->curves.end(),
                                       [&](const Series* c) { return c->label == s.label; });
        if (!known) g->curves.push_back(&s);
    }
    // A value every curve shares is said once, above them all.
    std::string shared;
    bool allShare = !groups.empty();
    for (const Group& g : groups) {
        const std::string& label = g.curves.front()->label;
        if (g.curves.size() != 1 || label.empty() || (!shared.empty() && label != shared)) allShare = false;
        if (shared.empty()) shared = label;
    }
    std::vector<LegendLine> lines;
    if (allShare) {
        LegendLine head;
        head.text = shared;
        head.heading = true;
        lines.push_back(head);
    }
    for (const Group& g : groups) {
        if (g.curves.size() == 1) {
            const std::string& label = g.curves.front()->label;
            lines.push_back(Sample(allShare || label.empty() ? g.name : g.name + ", " + label, *g.curves.front()));
            continue;
        }
        LegendLine head;
        head.text = g.name;
        head.heading = true;
        lines.push_back(head);
        for (const Series* c : g.curves) {
            LegendLine line = Sample(c->label.empty() ? g.name : c->label, *c);
            line.indented = true;
            lines.push_back(line);
        }
    }
    bool first = true;
    for (const KeyEntry& k : plot.key) {
        LegendLine line;
        line.text = k.label;
        line.colour = kKeyColour;
        line.style = k.style;
        line.markers = k.style == Style::Critical || k.style == Style::Data || k.style == Style::TriplePoint;
        line.marker = k.marker;
        line.keyStart = first && !lines.empty();
        first = false;
        lines.push_back(line);
    }
    // Names come from files (tables, data sets): their control characters
    // are shown escaped, as in every echo, and never reach a drawing (an SVG
    // could not hold them).
    for (LegendLine& l : lines) l.text = fdravel::EscapeControls(l.text);
    return lines;
}

}  // namespace plot
