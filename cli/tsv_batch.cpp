#include "cli/tsv_batch.h"

#include <utility>

#include "cli/batch_input.h"
#include "classic/faults.h"
#include "classic/english_failures.h"
#include "fdravel/common/error.h"
#include "classic/field_text.h"
#include "classic/state_point_texts.h"

void AppendTsvHeader(std::string& out) {
    out += "T\tRHO";
    for (const std::string_view name : kResultFields) {
        out += '\t';
        out += name;
    }
    out += '\n';
}

void AppendTsvRow(std::string_view temperatureText, std::string_view densityText, std::string& out) {
    const std::size_t start = out.size();
    try {
        // Converted here in the calculation's own order, so the temperature's
        // failure is the one reported when both texts are bad.
        const double T = FieldTextToFloat(temperatureText);
        const double rho = FieldTextToFloat(densityText);
        out += FloatToFieldText(T);
        out += '\t';
        out += FloatToFieldText(rho);
        CalculateStatePoint(temperatureText, densityText, [&out](std::string_view, const std::string& text) {
            out += '\t';
            out += text;
        });
        out += '\n';
    } catch (const Exception& e) {
        out.resize(start);
        throw fdravel::Error(DescribeStatePointFailure(e, temperatureText, densityText));
    } catch (...) {
        out.resize(start);
        throw;
    }
}

void AppendTsvPointLine(std::string_view line, std::string& out) {
    const auto fields = TwoFields(line, "T RHO");
    AppendTsvRow(fields[0], fields[1], out);
}

TsvBatch::TsvBatch(LineBatch::Sink out, LineBatch::Sink err)
    : lines_(AppendTsvPointLine, std::move(out), std::move(err)) {
    std::string header;
    AppendTsvHeader(header);
    lines_.Put(header);
}

int RunTsvBatch(std::FILE* in, std::FILE* out, std::FILE* err) {
    std::string header;
    AppendTsvHeader(header);
    return RunLineBatch(in, out, err, header, AppendTsvPointLine);
}
