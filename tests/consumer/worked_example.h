// The worked example's drill, as a consumer sets its inputs.
#pragma once

#include <drillcalc/calculation.h>

inline drillcalc::Inputs workedExample() {
    drillcalc::Inputs drill;
    drill.Np = 1000;
    drill.Dc = 20;
    drill.phiOuter = 30;
    drill.phiInner = 20;
    drill.m = 5;
    drill.Gam = 0;
    drill.p = 50;
    drill.S = 0.01f;
    drill.Tstr = 100;
    return drill;
}
