/* A C program of someone else's: the worked example, a fault with its
 * location, the warnings of a point and a value between the units, through
 * the installed library's C interface.  Built as C99 with warnings as
 * errors, against the shared library and against the static one. */
#include <stdio.h>

#include <drillcalc/drillcalc.h>

static drillcalc_inputs workedExample(void) {
    drillcalc_inputs in = {sizeof(drillcalc_inputs), 1000, 20, 30, 20, 5, 0, 50, 0.01f, 100};
    return in;
}

int main(void) {
    drillcalc_inputs in = workedExample();
    drillcalc_results r;
    char si[32];
    int status;
    r.size = sizeof r;
    if (drillcalc_abi_version() != DRILLCALC_ABI_VERSION) return 1;
    if (drillcalc_calculate(&in, &r) != 0) return 1;
    printf("M %.5f Temp %.5f passes %d vc %.6f\n", (double)r.M, (double)r.Temp, r.passes, (double)r.vc);
    in.Dc = 0;
    status = drillcalc_calculate(&in, &r);
    printf("fault %d at %d: %s; %s\n", status, r.location, drillcalc_fault_meaning(r.error), r.warningNames);
    if ((r.warnings & DRILLCALC_WARNING_DIAMETER_NOT_POSITIVE) == 0) return 1;
    if (drillcalc_convert_value_text("p", "82.35738", DRILLCALC_UNITS_OWN, DRILLCALC_UNITS_SI, si, sizeof si) != 0)
        return 1;
    printf("p %s\n", si);
    return 0;
}
