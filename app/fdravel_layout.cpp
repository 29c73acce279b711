// The main window as data: every control with its kind, name, place, size,
// caption or start text, tab position and click handler. The form builds
// itself from this table; no control is placed anywhere else.
#include "app/fdravel_layout.h"

#include "app/fdravel_icon.h"

namespace {

// The design face first, then faces with the same letters (Latin, Greek,
// Japanese) that are commonly installed.
constexpr FontLayout kWindowFont{"ＭＳ Ｐゴシック,Noto Sans CJK JP,Noto Sans,DejaVu Sans", 15};
// The heading: Arial, or a face with Arial's proportions.
constexpr FontLayout kHeadingFont{"Arial,Liberation Sans,Arimo,Nimbus Sans,Noto Sans,DejaVu Sans", 20};

constexpr auto L = ControlKind::Label;
constexpr auto E = ControlKind::Edit;
constexpr auto B = ControlKind::Button;

// kind, name, left, top, width, height, caption or text, tab order, OnClick
constexpr ControlLayout kControls[] = {
    // Heading, inputs, main buttons and column heads.
    {L, "Label19", 16, 0, 470, 23, "Thermodynamics State Value for Lennard-Jones Fluid", kNoTabStop, {}, &kHeadingFont},
    {L, "Label1", 0, 40, 236, 15, "Non-Dimensional Temperature T* = "},
    {E, "ET", 264, 32, 89, 23, "1.2", 0},
    {L, "Label20", 376, 40, 74, 15, "T* = kT/ε"},
    {B, "BIsoT", 464, 40, 75, 25, "Iso_T", 26, "BIsoTClick"},
    {L, "Label2", 0, 72, 255, 15, "Non-dimensional number density ρ* = "},
    {E, "ERho", 264, 72, 89, 23, "0.7", 1},
    {L, "Label21", 368, 72, 169, 15, "ρ* = ρσ^3 = (N/V)σ^3"},
    {B, "Button1", 480, 96, 75, 25, "Iso_Rho", 29, "Button1Click"},
    {B, "Bcalc", 136, 104, 129, 25, "Calculate!", 16, "BcalcClick"},
    {B, "Bexit", 304, 104, 75, 25, "EXIT", 17, "BexitClick"},
    {L, "Label4", 144, 128, 25, 15, "Ree"},
    {L, "Label3", 232, 128, 82, 15, "Nicolas et al."},

    // The result grid: row label, Ree field, Nicolas et al. field.
    {L, "Label22", 8, 168, 92, 15, "p* = pσ^3/ε"},
    {E, "EP1", 128, 160, 81, 23, "EP1", 2},
    {E, "EP2", 232, 160, 81, 23, "EP2", 3},
    {L, "Label6", 8, 197, 58, 15, "P/(ρkT)"},
    {E, "EP_KT1", 128, 197, 81, 23, "EP_KT1", 4},
    {E, "EP_KT2", 232, 197, 81, 23, "EP_KT2", 5},
    {L, "Label24", 8, 240, 103, 15, "Ae* = Ae/(Nε)"},
    {E, "EA1", 128, 241, 81, 23, "EA1", 6},
    {E, "EA2", 232, 241, 81, 23, "EA2", 7},
    {L, "Label9", 8, 278, 61, 15, "Ae/(NkT)"},
    {E, "EA_KT1", 128, 278, 81, 23, "EA_KT1", 8},
    {E, "EA_KT2", 232, 278, 81, 23, "EA_KT2", 9},
    {L, "Label25", 8, 328, 95, 15, "μe* = μe/ε"},
    {E, "EG1", 128, 322, 81, 23, "EG1", 10},
    {E, "EG2", 232, 322, 81, 23, "EG2", 11},
    {L, "Label16", 8, 359, 57, 15, "μe/(kT)"},
    {E, "EG_KT1", 128, 359, 81, 23, "EG_KT1", 18},
    {E, "EG_KT2", 232, 359, 81, 23, "EG_KT2", 19},
    {L, "Label26", 8, 408, 89, 15, "U* = U/(Nε)"},
    {E, "EU1", 128, 403, 81, 23, "EU1", 12},
    {E, "EU2", 232, 403, 81, 23, "EU2", 13},
    {L, "Label13", 8, 440, 54, 15, "U/(NkT)"},
    {E, "EU_KT1", 128, 440, 81, 23, "EU_KT1", 14},
    {E, "EU_KT2", 232, 440, 81, 23, "EU_KT2", 15},
    {L, "Label15", 8, 496, 85, 15, "E* = E/(Nε)"},
    {E, "EE1", 128, 491, 81, 23, "EE1", 20},
    {E, "EE2", 232, 491, 81, 23, "EE2", 21},
    {L, "Label12", 8, 528, 52, 15, "E/(NkT)"},
    {E, "EE_KT1", 128, 528, 81, 23, "EE_KT1", 22},
    {E, "EE_KT2", 232, 528, 81, 23, "EE_KT2", 23},
    {L, "Label29", 8, 584, 52, 15, "Se/(Nk)"},
    {E, "ES_KT1", 128, 576, 81, 23, "ES_KT1", 24},
    {E, "ES_KT2", 232, 576, 81, 23, "ES_KT2", 25},

    // What each pair of rows is.
    {L, "Label5", 328, 184, 57, 15, "Pressure"},
    {L, "Label7", 328, 264, 244, 15, "Excess Helmholtz Free Energy / atom"},
    {L, "Label23", 344, 280, 135, 15, "Ae = A - A(ideal gas)"},
    {L, "Label10", 328, 344, 210, 15, "Excess Gibbs Free Energy /atom"},
    {L, "Label17", 328, 360, 182, 15, "= Excess Chemical Potential"},
    {L, "Label11", 328, 416, 245, 15, "Configurational Internal Energy / atom"},
    {L, "Label18", 328, 432, 203, 15, "= Total Potential Energy / atom"},
    {L, "Label27", 328, 448, 266, 15, "Note Ue = U, because U = 0 for ideal gas"},
    {L, "Label8", 328, 504, 145, 15, "Internal Energy / atom"},
    {L, "Label14", 328, 520, 142, 15, "= Total Energy / atom"},
    {L, "Label28", 328, 584, 149, 15, "Residual Entropy /atom"},

    // The isobar input.
    {L, "Label30", 304, 616, 33, 15, "p* = "},
    {E, "Epress", 344, 616, 73, 23, "0.1", 27},
    {B, "BIsoP", 432, 616, 75, 25, "Iso_P", 28, "BIsoPClick"},
};

}  // namespace

const FormLayout kFdravelLayout{
    "Fdravel", "TFdravel", "Fdravel", 542, 28, 615, 680, kWindowFont, kFdravelIcon, kControls,
};
