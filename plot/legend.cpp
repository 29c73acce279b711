#include "plot/legend.h"

#include <algorithm>

#include "fdravel/common/escape_text.h"

namespace plot {
namespace {

struct Group {
    std::string name;
    std::vector<const Series*> curves;  // the first series of each label, in order
};

// The legend's groups in the order of their first series, each with one
// series per label.
std::vector<Group> GroupsOf(const Plot& plot) {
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
    return groups;
}

LegendLine Sample(std::string text, const Series& s) {
    LegendLine line;
    line.text = std::move(text);
    line.colour = s.colour;
    line.style = s.styles.empty() ? Style::Stable : s.styles.front();
    // A line is shown solid: its other styles are explained by the key. The
    // exact coefficients' lines keep their dashes, which tell them from
    // an equation's line of the same colour.
    if (!s.markers && line.style != Style::File && line.style != Style::Exact) line.style = Style::Stable;
    line.markers = s.markers;
    line.marker = s.marker;
    line.hollow = s.hollow;
    line.truncatedFamily = s.truncatedFamily;
    return line;
}

// The key to the line styles after the lines of the groups; then every text
// with its control characters escaped: names come from files (tables, data
// sets), and what they hold is shown as every echo shows it and never reaches
// a drawing (an SVG could not hold it).
std::vector<LegendLine> WithKey(std::vector<LegendLine> lines, const Plot& plot) {
    bool first = true;
    for (const KeyEntry& k : plot.key) {
        LegendLine line;
        line.text = k.label;
        line.colour = kKeyColour;
        line.style = k.style;
        line.markers = k.style == Style::Critical || k.style == Style::Data || k.style == Style::TriplePoint ||
                       k.style == Style::Landmark;
        line.marker = k.marker;
        line.keyStart = first && !lines.empty();
        line.key = true;
        first = false;
        lines.push_back(line);
    }
    for (LegendLine& l : lines) l.text = fdravel::EscapeControls(l.text);
    return lines;
}

}  // namespace

std::vector<LegendLine> BuildLegend(const Plot& plot) {
    const std::vector<Group> groups = GroupsOf(plot);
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
    return WithKey(std::move(lines), plot);
}

std::vector<LegendLine> BuildGroupedLegend(const Plot& plot) {
    const std::vector<Group> groups = GroupsOf(plot);
    std::vector<std::string> values;  // in the order of the first group that has each
    for (const Group& g : groups) {
        if (g.curves.size() < 2) continue;
        for (const Series* c : g.curves) {
            if (!c->label.empty() && std::find(values.begin(), values.end(), c->label) == values.end()) {
                values.push_back(c->label);
            }
        }
    }
    if (values.empty()) return {};
    std::vector<LegendLine> lines;
    for (const Group& g : groups) {
        const Series& first = *g.curves.front();
        const bool several = g.curves.size() > 1;
        LegendLine line = Sample(several || first.label.empty() ? g.name : g.name + ", " + first.label, first);
        if (several && !first.familyColour.empty()) line.colour = first.familyColour;
        lines.push_back(line);
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        LegendLine line;
        line.text = values[i];
        line.colour = kKeyColour;
        for (const Group& g : groups) {
            for (const Series* c : g.curves) {
                if (g.curves.size() > 1 && c->label == values[i]) line.shades.push_back(c->colour);
            }
        }
        line.keyStart = i == 0;  // set apart from the groups, kept with the key
        lines.push_back(line);
    }
    return WithKey(std::move(lines), plot);
}

}  // namespace plot
