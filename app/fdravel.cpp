#include "app/fdravel.h"

#include <stdexcept>
#include <string>
#include <string_view>

#include "app/fdravel_layout.h"
#include "platform/format_settings.h"
#include "classic/state_point_texts.h"
#include "classic/tables.h"

TFdravel* Fdravel = nullptr;

namespace {

const PublishedMethod kFdravelMethods[] = {
    Publish<&TFdravel::BexitClick>("BexitClick"),     Publish<&TFdravel::BcalcClick>("BcalcClick"),
    Publish<&TFdravel::BIsoTClick>("BIsoTClick"),     Publish<&TFdravel::BIsoPClick>("BIsoPClick"),
    Publish<&TFdravel::Button1Click>("Button1Click"),
};

// Tables land in the current working directory.
const char* const kHere = ".";

}  // namespace

TFdravel::TFdravel(TComponent* Owner) : TForm(Owner, kFdravelLayout, kFdravelMethods) {
    // The start values are shown with the decimal separator of the user's
    // settings, so that the first Calculate! reads them as they stand.
    const std::string& separator = DecimalSeparator();
    if (separator == ".") return;
    for (TEdit* field : {ET, ERho, Epress}) {
        std::string text = field->Text();
        if (const std::size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, separator);
        field->SetText(text);
    }
}

void TFdravel::BexitClick(TObject* /*Sender*/) { Close(); }

void TFdravel::BcalcClick(TObject* /*Sender*/) {
    // Each result goes into its field the moment it is formed: when the
    // calculation stops part-way, the fields already set keep their text.
    CalculateStatePoint(
        ET->Text(), ERho->Text(),
        [this](std::string_view fieldName, const std::string& text) {
            auto* field = dynamic_cast<TEdit*>(FindComponent(fieldName));
            if (field == nullptr) throw std::logic_error("No result field " + std::string(fieldName));
            field->SetText(text);
        },
        DecimalSeparator());
}

void TFdravel::BIsoTClick(TObject* /*Sender*/) { WriteIsothermFile(ET->Text(), kHere, DecimalSeparator()); }

void TFdravel::BIsoPClick(TObject* /*Sender*/) { WriteIsobarFiles(Epress->Text(), kHere, DecimalSeparator()); }

void TFdravel::Button1Click(TObject* /*Sender*/) { WriteIsochoreFile(ERho->Text(), kHere, DecimalSeparator()); }
