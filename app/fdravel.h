// The main window: two state-point inputs (T*, rho*), 22 result fields in two
// columns (Ree on the left, Nicolas et al. on the right), the pressure input
// for the isobars, and five buttons.
#pragma once

#include "platform/controls.h"
#include "classic/exact_equations.h"
#include "platform/form.h"

class TFdravel : public TForm {
public:  // published: bound by name to the stored layout
    TLabel* Label1 = Bind<TLabel>("Label1");
    TLabel* Label2 = Bind<TLabel>("Label2");
    TLabel* Label3 = Bind<TLabel>("Label3");
    TLabel* Label4 = Bind<TLabel>("Label4");
    TLabel* Label5 = Bind<TLabel>("Label5");
    TLabel* Label6 = Bind<TLabel>("Label6");
    TLabel* Label7 = Bind<TLabel>("Label7");
    TLabel* Label9 = Bind<TLabel>("Label9");
    TLabel* Label10 = Bind<TLabel>("Label10");
    TLabel* Label11 = Bind<TLabel>("Label11");
    TLabel* Label13 = Bind<TLabel>("Label13");
    TEdit* ET = Bind<TEdit>("ET");
    TEdit* ERho = Bind<TEdit>("ERho");
    TEdit* EP1 = Bind<TEdit>("EP1");
    TEdit* EP2 = Bind<TEdit>("EP2");
    TEdit* EP_KT1 = Bind<TEdit>("EP_KT1");
    TEdit* EP_KT2 = Bind<TEdit>("EP_KT2");
    TEdit* EA1 = Bind<TEdit>("EA1");
    TEdit* EA2 = Bind<TEdit>("EA2");
    TEdit* EA_KT1 = Bind<TEdit>("EA_KT1");
    TEdit* EA_KT2 = Bind<TEdit>("EA_KT2");
    TEdit* EG1 = Bind<TEdit>("EG1");
    TEdit* EG2 = Bind<TEdit>("EG2");
    TEdit* EU1 = Bind<TEdit>("EU1");
    TEdit* EU2 = Bind<TEdit>("EU2");
    TEdit* EU_KT1 = Bind<TEdit>("EU_KT1");
    TEdit* EU_KT2 = Bind<TEdit>("EU_KT2");
    TButton* Bcalc = Bind<TButton>("Bcalc");
    TButton* Bexit = Bind<TButton>("Bexit");
    TEdit* EG_KT1 = Bind<TEdit>("EG_KT1");
    TEdit* EG_KT2 = Bind<TEdit>("EG_KT2");
    TLabel* Label16 = Bind<TLabel>("Label16");
    TLabel* Label17 = Bind<TLabel>("Label17");
    TLabel* Label18 = Bind<TLabel>("Label18");
    TLabel* Label19 = Bind<TLabel>("Label19");
    TLabel* Label20 = Bind<TLabel>("Label20");
    TLabel* Label21 = Bind<TLabel>("Label21");
    TLabel* Label22 = Bind<TLabel>("Label22");
    TLabel* Label23 = Bind<TLabel>("Label23");
    TLabel* Label24 = Bind<TLabel>("Label24");
    TLabel* Label25 = Bind<TLabel>("Label25");
    TLabel* Label26 = Bind<TLabel>("Label26");
    TLabel* Label8 = Bind<TLabel>("Label8");
    TLabel* Label12 = Bind<TLabel>("Label12");
    TEdit* EE1 = Bind<TEdit>("EE1");
    TEdit* EE2 = Bind<TEdit>("EE2");
    TEdit* EE_KT1 = Bind<TEdit>("EE_KT1");
    TEdit* EE_KT2 = Bind<TEdit>("EE_KT2");
    TLabel* Label14 = Bind<TLabel>("Label14");
    TLabel* Label15 = Bind<TLabel>("Label15");
    TLabel* Label27 = Bind<TLabel>("Label27");
    TEdit* ES_KT1 = Bind<TEdit>("ES_KT1");
    TEdit* ES_KT2 = Bind<TEdit>("ES_KT2");
    TLabel* Label28 = Bind<TLabel>("Label28");
    TLabel* Label29 = Bind<TLabel>("Label29");
    TButton* BIsoT = Bind<TButton>("BIsoT");
    TEdit* Epress = Bind<TEdit>("Epress");
    TButton* BIsoP = Bind<TButton>("BIsoP");
    TButton* Button1 = Bind<TButton>("Button1");
    TLabel* Label30 = Bind<TLabel>("Label30");

    // "EXIT": closes the window and with it the program.
    void BexitClick(TObject* Sender);
    // "Calculate!": the state point of ET and ERho into the 22 result fields.
    void BcalcClick(TObject* Sender);
    // "Iso_T": the isotherm table at ET's T*.
    void BIsoTClick(TObject* Sender);
    // "Iso_P": the isobar tables at Epress's p*.
    void BIsoPClick(TObject* Sender);
    // "Iso_Rho": the isochore table at ERho's rho*.
    void Button1Click(TObject* Sender);

    explicit TFdravel(TComponent* Owner);

    // The equations of state (they use nothing of the window).
    double PRee(double T, double rho) { return ::PRee(T, rho); }
    double ARee(double T, double rho) { return ::ARee(T, rho); }
    double URee(double T, double rho) { return ::URee(T, rho); }
    double PNic(double T, double rho) { return ::PNic(T, rho); }
    double ANic(double T, double rho) { return ::ANic(T, rho); }
    double UNic(double T, double rho) { return ::UNic(T, rho); }
};

extern TFdravel* Fdravel;
