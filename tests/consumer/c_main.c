/* A C program of someone else's: the worked example, a fault with its
 * location, the warnings of a point, a value between the units and a small
 * study with its progress, through the installed library's C interface.  Built as C99 with warnings as
 * errors, against the shared library and against the static one. */
#include <stdio.h>

#include <drillcalc/drillcalc.h>

static drillcalc_inputs workedExample(void) {
    drillcalc_inputs in = {sizeof(drillcalc_inputs), 1000, 20, 30, 20, 5, 0, 50, 0.01f, 100};
    return in;
}

/* Counts the calls and checks that the points done only grow. */
static int heard(void* context, uint64_t done, uint64_t total) {
    uint64_t* last = (uint64_t*)context;
    if (done < *last || done > total) return 1;
    *last = done;
    return 0;
}

/* Two speeds of the worked example, as CSV: the rows as the command
 * writes them, printed after the status. */
static int study(void) {
    const char* args[] = {"--speed", "800,1000", "--diameter", "20", "--outer-angle", "30", "--inner-angle",
                          "20", "--offset", "5", "--rake", "0", "--pressure", "50", "--feed", "0.01",
                          "--columns", "Np,M,Temp", "--format", "csv"};
    const int count = (int)(sizeof args / sizeof args[0]);
    drillcalc_study_result r = {sizeof(drillcalc_study_result), 0, NULL, 0, NULL, 0, NULL, 0, NULL, 0};
    uint64_t last = 0;
    const int status = drillcalc_study(count, args, NULL, heard, &last, &r);
    printf("study %d, %lu of 2 done, %lu files:\n%s", status, (unsigned long)last, (unsigned long)r.file_count, r.rows);
    drillcalc_study_result_free(&r);
    drillcalc_study_result_free(&r);
    return status;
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
    return study();
}
