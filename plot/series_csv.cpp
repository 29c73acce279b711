#include "plot/series_csv.h"

#include "fdravel/common/number_text.h"

namespace plot {
namespace {

void AppendField(std::string& out, const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string SeriesCsv(const Plot& plot) {
    std::string out = "series,x,y\n";
    for (const Series& s : plot.series) {
        for (const Point& p : s.points) {
            AppendField(out, s.name);
            out += ',';
            fdravel::AppendNumber(out, p.x);
            out += ',';
            fdravel::AppendNumber(out, p.y);
            out += '\n';
        }
    }
    return out;
}

}  // namespace plot
