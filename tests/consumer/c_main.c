/* A C program of someone else's: the worked example, a fault with its
 * location, the warnings of a point, a value between the units, two points
 * at once column by column and a small study with its progress, through
 * the installed library's C interface.  Built as C99 with warnings as
 * errors, against the shared library and against the static one. */
#include <stdio.h>
#include <string.h>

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

/* The worked example and the same with no diameter, as columns on two
 * threads: the first one's temperature, the second one's fault. */
static int columns(void) {
    const float speed[2] = {1000, 1000}, diameter[2] = {20, 0}, outer[2] = {30, 30}, inner[2] = {20, 20},
                offset[2] = {5, 5}, rake[2] = {0, 0}, pressure[2] = {50, 50}, feed[2] = {0.01f, 0.01f},
                chip[2] = {100, 100};
    float temp[2];
    int error[2], location[2];
    drillcalc_columns c;
    int status;
    memset(&c, 0, sizeof c);
    c.size = sizeof c;
    c.count = 2;
    c.Np = speed;
    c.Dc = diameter;
    c.phiOuter = outer;
    c.phiInner = inner;
    c.m = offset;
    c.Gam = rake;
    c.p = pressure;
    c.S = feed;
    c.Tstr = chip;
    c.Temp = temp;
    c.error = error;
    c.location = location;
    status = drillcalc_calculate_columns(&c, 2);
    printf("columns %d: Temp %.5f, fault %d at %d\n", status, (double)temp[0], error[1], location[1]);
    return status == 1 ? 0 : 1;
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
    if (columns() != 0) return 1;
    return study();
}
