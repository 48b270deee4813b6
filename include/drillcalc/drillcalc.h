/* The drilling calculation for programs in any language: a C interface.
 *
 *     drillcalc_inputs in = {sizeof in};
 *     in.Np = 1000; in.Dc = 20; in.phiOuter = 30; in.phiInner = 20;
 *     in.m = 5; in.Gam = 0; in.p = 50; in.S = 0.01f; in.Tstr = 100;
 *     drillcalc_results r = {sizeof r};
 *     if (drillcalc_calculate(&in, &r) == 0) printf("%g\n", r.M);
 *
 * Every quantity is a float in the program's own units (the units of the
 * dialogue and of the study command's rows in --units own): rev/min, mm,
 * degrees, kG/cm², cm/rev, kG, kG·cm, cal/s, °C, cm³/s.  The figures are
 * the same bits as the dialogue's and the study command's for the same
 * stored inputs, whatever floating-point environment the caller works in,
 * which every call gives back as it found it.
 *
 * The structures grow at their ends only: a caller sets `size` to the
 * sizeof it was compiled with, and the library reads and writes no byte
 * beyond it, so a program built against an older header keeps working.
 * drillcalc_abi_version() names the layout the library itself has; a
 * change that is not an addition at an end changes it.
 *
 * Every function may be called from any thread; a drillcalc_run is used by
 * one thread at a time.  Nothing allocates but drillcalc_run_new, and no
 * C++ exception leaves the library. */
#ifndef DRILLCALC_DRILLCALC_H
#define DRILLCALC_DRILLCALC_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32) || defined(__CYGWIN__)
#define DRILLCALC_API
#elif defined(__GNUC__)
#define DRILLCALC_API __attribute__((visibility("default")))
#else
#define DRILLCALC_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* NOLINTBEGIN(modernize-use-using): a C header, whose types are typedefs */

/* The layout of the structures and the meaning of the calls, as this header
 * describes them. */
#define DRILLCALC_ABI_VERSION 1
DRILLCALC_API int drillcalc_abi_version(void);

/* The nine inputs of a calculation, as the engineer types them. */
typedef struct drillcalc_inputs {
    size_t size;    /* sizeof(drillcalc_inputs), set by the caller */
    float Np;       /* spindle speed, rev/min */
    float Dc;       /* drill diameter, mm */
    float phiOuter; /* approach angle of the outer edge, degrees */
    float phiInner; /* approach angle of the inner edge, degrees */
    float m;        /* offset of the drill point (at radius Dc/2 - m), mm */
    float Gam;      /* rake angle, degrees */
    float p;        /* coolant supply pressure, kG/cm² */
    float S;        /* feed, cm/rev */
    float Tstr;     /* chip temperature setting, degrees (the dialogue starts with 100) */
} drillcalc_inputs;

/* The warnings: conditions under which a figure is no physical answer, one
 * bit each (1u << number), in the order of their names. */
enum {
    DRILLCALC_WARNING_HEAT_CLAMPED = 1u << 0,
    DRILLCALC_WARNING_NEGATIVE_THRUST = 1u << 1,
    DRILLCALC_WARNING_NEGATIVE_TORQUE = 1u << 2,
    DRILLCALC_WARNING_SPEED_NOT_POSITIVE = 1u << 3,
    DRILLCALC_WARNING_FEED_NOT_POSITIVE = 1u << 4,
    DRILLCALC_WARNING_DIAMETER_NOT_POSITIVE = 1u << 5,
    DRILLCALC_WARNING_PRESSURE_NOT_POSITIVE = 1u << 6,
    DRILLCALC_WARNING_POINT_OUTSIDE_DRILL = 1u << 7,
    DRILLCALC_WARNING_OUTER_ANGLE_OUT_OF_RANGE = 1u << 8,
    DRILLCALC_WARNING_INNER_ANGLE_OUT_OF_RANGE = 1u << 9,
    DRILLCALC_WARNING_RAKE_OUT_OF_RANGE = 1u << 10,
    DRILLCALC_WARNING_FEED_BELOW_EDGE_LAYER = 1u << 11,
    DRILLCALC_WARNING_FRICTION_RUNAWAY = 1u << 12,
    DRILLCALC_WARNING_REFINEMENT_CAPPED = 1u << 13,
    DRILLCALC_WARNING_NO_HEAT = 1u << 14,
    DRILLCALC_WARNING_ABOVE_MELTING = 1u << 15,
    DRILLCALC_WARNING_NEAR_RESONANCE = 1u << 16,
    DRILLCALC_WARNING_STEM_LARGER_THAN_DRILL = 1u << 17
};

/* Room for every warning's name at once, separated by ";", and a 0. */
#define DRILLCALC_WARNING_NAMES_SIZE 400

/* The results of a calculation, as its last pass left them.  After a fault
 * every figure is NaN, passes 0, and error and location say what failed;
 * the warnings are then those of the inputs alone. */
typedef struct drillcalc_results {
    size_t size;    /* sizeof(drillcalc_results), set by the caller */
    float Qsoz;     /* coolant flow, cm³/s */
    float YT;       /* axial force, kG */
    float M;        /* torque, kG·cm */
    float QZ;       /* heat generated, cal/s */
    float QZstr;    /* heat carried away by the chips, cal/s */
    float QZsoz;    /* heat carried away by the coolant, cal/s */
    float HeatNet;  /* net heat, cal/s */
    float Temp;     /* temperature, degrees */
    float Mscaled;  /* shear stress of the drill stem, kG/cm² */
    float sigma;    /* strength of the work material, kG/cm² */
    float mu;       /* friction coefficient the laws give for a next pass */
    float lossCoef; /* loss coefficient carried into the run's next calculation */
    float dTemp;    /* change of Temp in the last pass, degrees */
    int passes;     /* passes of the temperature iteration */
    /* The shop-floor quantities, from the stored values in double precision
     * and held as floats (NaN for one too large for a float):
     *   vc  cutting speed at the periphery, m/min
     *   vf  feed rate, mm/min
     *   Pc  spindle power, kW
     *   MRR material removal rate, cm³/min */
    float vc;
    float vf;
    float Pc;
    float MRR;
    int error;         /* 0, or the fault's number (drillcalc_fault_meaning) */
    int location;      /* the location number of the step that faulted, else 0 */
    uint32_t warnings; /* DRILLCALC_WARNING_* flags */
    /* The same warnings by name, separated by ";" ("" for none), as the
     * study command's warnings column writes them. */
    char warningNames[DRILLCALC_WARNING_NAMES_SIZE];
} drillcalc_results;

/* What a call returns when it was called wrongly (a null pointer, a size
 * smaller than the first layout's, an unknown name or number); faults of
 * the calculation are positive (5, 6, 11). */
#define DRILLCALC_BAD_ARGUMENT (-1)

/* One calculation, as the first of a run (a loss coefficient of 0): 0, or
 * the number of the fault that ended it, or DRILLCALC_BAD_ARGUMENT. */
DRILLCALC_API int drillcalc_calculate(const drillcalc_inputs* inputs, drillcalc_results* results);

/* A run of calculations, as one dialogue is: the loss coefficient that one
 * calculation leaves is the one the next starts with.  A fault ends the
 * run: the next calculation starts from 0 again. */
typedef struct drillcalc_run drillcalc_run;
/* A new run (NULL when there is no memory for it). */
DRILLCALC_API drillcalc_run* drillcalc_run_new(void);
DRILLCALC_API void drillcalc_run_free(drillcalc_run* run);
DRILLCALC_API int drillcalc_run_calculate(drillcalc_run* run, const drillcalc_inputs* inputs,
                                          drillcalc_results* results);
/* The loss coefficient the run's next calculation starts with. */
DRILLCALC_API float drillcalc_run_loss_coefficient(const drillcalc_run* run);

/* What a fault number means ("division by zero"); NULL for a number that is
 * no fault of the calculation. */
DRILLCALC_API const char* drillcalc_fault_meaning(int error);

/* The warnings by number (0 to drillcalc_warning_count() - 1, the bit of
 * its flag): the stable name ("heat-clamped") and what it means for the
 * figures; NULL for a number out of range. */
DRILLCALC_API int drillcalc_warning_count(void);
DRILLCALC_API const char* drillcalc_warning_name(int number);
DRILLCALC_API const char* drillcalc_warning_meaning(int number);

/* The unit systems of a value's text. */
#define DRILLCALC_UNITS_OWN 0
#define DRILLCALC_UNITS_SI 1

/* The text of a value of the input or result named by `symbol` ("p",
 * "Temp") turned from one unit system to the other by the rule of the
 * study command's rows: the text is read and stored as the float it types,
 * and that float written in the other system (in the program's own units
 * the shortest text of the float; in SI units the shortest text that, read
 * in SI, stores as the same float).  So own → SI → own gives back the text
 * of every stored value.  Writes the text and a 0 into `out` and returns 0;
 * DRILLCALC_BAD_ARGUMENT for an unknown symbol or unit system, a text that
 * is no number or one too large to store, or an `out` of fewer than
 * `out_size` bytes than it takes (32 always do). */
DRILLCALC_API int drillcalc_convert_value_text(const char* symbol, const char* text, int from_units, int to_units,
                                               char* out, size_t out_size);

/* Everything the study command knows of its inputs, flags, columns,
 * warnings, faults and exit statuses, as one JSON text, kept for the life
 * of the process. */
DRILLCALC_API const char* drillcalc_catalog_json(void);

/* A study: the study command run in the calling process.
 *
 *     const char* args[] = {"--speed", "800:1000:100", "--format", "csv"};
 *     drillcalc_study_result r = {sizeof r};
 *     drillcalc_study(4, args, NULL, NULL, NULL, &r);
 *     fwrite(r.rows, 1, r.rows_length, stdout);
 *     drillcalc_study_result_free(&r);
 *
 * Called now and then while a study computes, from the calling thread:
 * `done` of `total` points are computed.  It is called once with done 0
 * before the first point, every 50 ms or so as the points come in, and,
 * when the study was not stopped, once with done == total at the end.
 * Returning nonzero stops the study soon after (at the next chunk of
 * points), which then ends with DRILLCALC_STUDY_STOPPED; the rows written
 * by then are in the result. */
typedef int (*drillcalc_progress_callback)(void* context, uint64_t done, uint64_t total);

/* The status of a study stopped by its progress callback. */
#define DRILLCALC_STUDY_STOPPED 130

/* A file the study wrote (the chart of --plot): its name as the arguments
 * gave it, and its bytes.  A study writes no file of its own: what it
 * would have written is here (also under a name no file could be made
 * with), and, as on a disk, a file the study does not complete (no best
 * point) is not. */
typedef struct drillcalc_study_file {
    char* name;
    unsigned char* bytes;
    size_t length;
} drillcalc_study_file;

/* What a study gave: every buffer is allocated by the library, holds what
 * its length says and a 0 after it, and is freed by
 * drillcalc_study_result_free. */
typedef struct drillcalc_study_result {
    size_t size; /* sizeof(drillcalc_study_result), set by the caller */
    int status;  /* the command's exit status (0 all computed, 1 some point
                    faulted, 2 a usage or input error, 3 no best point,
                    4 a read or write error, 5 out of memory), or
                    DRILLCALC_STUDY_STOPPED */
    char* rows;  /* the rows, as the command writes them on standard output */
    size_t rows_length;
    char* messages; /* what it writes on standard error: errors, summaries */
    size_t messages_length;
    char* help; /* its help or version text, when the arguments asked for it,
                   else NULL */
    size_t help_length;
    drillcalc_study_file* files;
    size_t file_count;
} drillcalc_study_result;

/* Runs `drillcalc calc` with the `count` arguments of `arguments` (those
 * after "calc").  `lengths` is NULL for arguments that are C strings, or
 * gives each one's length in bytes, so that an argument may hold any
 * byte (one holding a NUL, which no command line can pass, is refused as
 * the command refuses a bad argument).  `progress` may be NULL.  Returns
 * the study's status, as `result` has it, or DRILLCALC_BAD_ARGUMENT (a
 * null pointer, a size too small, a negative count; `result` then
 * untouched).  Several threads may run studies at once; no signal
 * handler, locale or floating-point setting of the caller's changes. */
DRILLCALC_API int drillcalc_study(int count, const char* const* arguments, const size_t* lengths,
                                  drillcalc_progress_callback progress, void* context, drillcalc_study_result* result);
/* Frees what a study's result holds and sets its pointers to NULL (and its
 * lengths and status to 0), so that freeing it again does nothing; a NULL
 * result is nothing to free.  A result given to drillcalc_study again must
 * have been freed: the call does not free what it held. */
DRILLCALC_API void drillcalc_study_result_free(drillcalc_study_result* result);

/* Many points at once, column by column: each point calculated as
 * drillcalc_calculate calculates it (the first of a run), on `threads`
 * threads, so that a caller with its points in arrays (a table, a
 * dataframe) hands them over in one call and gets the figures back in
 * arrays of its own.
 *
 *     float speed[2] = {800, 1000}, ..., temp[2];
 *     drillcalc_columns c = {sizeof c, 2};
 *     c.Np = speed; ...; c.Tstr = chip; c.Temp = temp;
 *     drillcalc_calculate_columns(&c, 0);
 *
 * Every input is an array of `count` floats in the program's own units;
 * every result array is NULL (not wanted) or room for `count` of them.  A
 * point that faults has NaN figures, passes 0, and its error and location
 * (else 0); its warnings are the flags of drillcalc_results. */
typedef struct drillcalc_columns {
    size_t size;  /* sizeof(drillcalc_columns), set by the caller */
    size_t count; /* the number of points */
    const float* Np;
    const float* Dc;
    const float* phiOuter;
    const float* phiInner;
    const float* m;
    const float* Gam;
    const float* p;
    const float* S;
    const float* Tstr;
    float* Qsoz;
    float* YT;
    float* M;
    float* QZ;
    float* QZstr;
    float* QZsoz;
    float* HeatNet;
    float* Temp;
    float* Mscaled;
    float* sigma;
    float* mu;
    float* lossCoef;
    float* dTemp;
    int* passes;
    float* vc;
    float* vf;
    float* Pc;
    float* MRR;
    int* error;
    int* location;
    uint32_t* warnings;
} drillcalc_columns;

/* Calculates the points of `columns` on `threads` threads (0: one per
 * processor; never more than there are points).  The figures of a point
 * are the same bits whatever the number of threads.  Returns 0 when every
 * point was computed, 1 when some point faulted (its error says which), or
 * DRILLCALC_BAD_ARGUMENT (a null pointer, an input missing, a size too
 * small, a negative thread count: the result arrays then untouched; or no
 * memory for a calculation, when some may be written).  A NULL input array
 * is refused even when `count` is 0. */
DRILLCALC_API int drillcalc_calculate_columns(const drillcalc_columns* columns, int threads);

/* The library's release ("1.2.0") and the arithmetic it computes with
 * ("x87 extended (hardware)"), as `drillcalc --version` names them: what a
 * program built elsewhere tells its users it runs on. */
DRILLCALC_API const char* drillcalc_version(void);
DRILLCALC_API const char* drillcalc_arithmetic(void);

/* ---- Languages ----
 *
 * The catalog's meanings and a study's texts (help, messages, the table's
 * unit line, the charts) in a language the caller names, whatever the
 * process's locale: "en" (English, what the calls above give) or "ru"
 * (Russian).  Names, symbols, units, the rows of CSV and JSON and the
 * statuses are the same in every language. */

/* The catalog (as drillcalc_catalog_json) with its meanings, help texts
 * and groups in `language`; NULL for a language the library does not
 * have (or NULL), or when the memory runs out. */
DRILLCALC_API const char* drillcalc_catalog_json_in(const char* language);

/* drillcalc_study in `language`; DRILLCALC_BAD_ARGUMENT for a language the
 * library does not have (or NULL), as for a bad argument of
 * drillcalc_study.  Other threads' studies keep their own languages. */
DRILLCALC_API int drillcalc_study_in(const char* language, int count, const char* const* arguments,
                                     const size_t* lengths, drillcalc_progress_callback progress, void* context,
                                     drillcalc_study_result* result);

/* ---- Profiles ----
 *
 * What the text of a machine or a drill profile (the TOML file a study
 * reads with --machine FILE or --drill FILE) says, read as the study
 * reads the file, for a program that keeps profiles of its own:
 *
 *     char* said = NULL;
 *     if (drillcalc_profile_json("drill", text, length, "en", &said) >= 0) {
 *         puts(said);
 *         drillcalc_text_free(said);
 *     }
 *
 * For a profile the study takes, the JSON object
 *     {"name": "BTA 20", "inputs": {"Dc": "20", "phiOuter": "18", ...},
 *      "tolerances": {"Dc": "±0.02"}, "limits": []}
 * its name ("" where the file gives none); the inputs a drill fixes and
 * the tolerances it is made to, by the symbol of the input's column as the
 * catalog names it, each as the value text its option would take; and the
 * named limits a machine adds to a study ("machine.speed",
 * "machine.power", ...), as a point's violated list names them.  A
 * machine has no inputs or tolerances, a drill no limits.  For a profile
 * the study would refuse, {"refusal": "LINE:COLUMN: KEY: why"} with the
 * study's words (the place where the file has one), in `language`, and
 * the "name" the text gives itself where it can be read. */

/* Reads the `length` bytes of `text` (any bytes: a NUL in them is the
 * profile's, and refused as the study refuses it in a file) as a profile
 * of `kind` ("machine" or "drill"), the refusal in `language` ("en" or
 * "ru", as drillcalc_catalog_json_in), and sets `*json` to the JSON text,
 * allocated by the library and freed by drillcalc_text_free.  Returns 0
 * for a profile the study takes, 2 for a refusal (the study's status for
 * it), 5 when the memory runs out (`*json` then NULL), or
 * DRILLCALC_BAD_ARGUMENT for an unknown kind or language, a NULL `json`,
 * or a NULL `text` with a length (`*json` then untouched). */
DRILLCALC_API int drillcalc_profile_json(const char* kind, const char* text, size_t length, const char* language,
                                         char** json);
/* Frees a text the library allocated for the caller; NULL is nothing to
 * free. */
DRILLCALC_API void drillcalc_text_free(char* text);

/* ---- A study's rows as columns ----
 *
 * The study call with its CSV rows handed over as arrays, one a column,
 * rather than as text: for a program that would only read the CSV back
 * into columns (a dataframe), and would spend longer on that than the
 * study took.  The arrays hold what a reader of that CSV gets from it.
 *
 *     const char* args[] = {"--speed", "800:1000:100", "--format", "csv"};
 *     drillcalc_study_result r = {sizeof r};
 *     drillcalc_study_table t = {sizeof t};
 *     drillcalc_study_as_table(4, args, NULL, NULL, NULL, &r, &t);
 *     for (size_t k = 0; k < t.column_count; ++k)
 *         if (t.columns[k].kind == DRILLCALC_COLUMN_NUMBER)
 *             printf("%s %g\n", t.columns[k].name, t.columns[k].numbers[0]);
 *     drillcalc_study_table_free(&t);
 *     drillcalc_study_result_free(&r);
 */

/* How a column's fields are held. */
#define DRILLCALC_COLUMN_NUMBER 0  /* numbers: the float a field's text reads as, NaN for an empty field */
#define DRILLCALC_COLUMN_INTEGER 1 /* integers (passes, error, location) and which fields are empty */
#define DRILLCALC_COLUMN_TEXT 2    /* texts (the rest: true/false, warnings, violated, best, carried texts) */

/* One column of the rows, named by the CSV header's field.  Each array
 * holds row_count values (a text column's table text_count texts). */
typedef struct drillcalc_table_column {
    char* name;
    int kind;               /* DRILLCALC_COLUMN_* */
    float* numbers;         /* NUMBER */
    int64_t* integers;      /* INTEGER: 0 where the field is empty */
    unsigned char* missing; /* INTEGER: 1 where the field is empty, else 0 */
    int32_t* codes;         /* TEXT: each row's text, as its index in the table */
    size_t text_count;      /* TEXT: the table's distinct texts, in the order first met */
    size_t* text_offsets;   /* TEXT: text_count + 1 offsets into text_bytes; text i is */
    char* text_bytes;       /*   bytes [text_offsets[i], text_offsets[i + 1]), unquoted */
} drillcalc_table_column;

typedef struct drillcalc_study_table {
    size_t size; /* sizeof(drillcalc_study_table), set by the caller */
    /* 1 when the rows are in the columns (and the result's rows empty); 0
     * when the rows are text in the result, as drillcalc_study gives them:
     * when they are not CSV (--format table or json, a chart in their
     * place) or are the sensitivity's (--sensitivity). */
    int formed;
    size_t row_count;
    /* The CSV's columns in its order; none when the CSV would be empty, not
     * even a header (a study that finds no best point). */
    size_t column_count;
    drillcalc_table_column* columns;
} drillcalc_study_table;

/* drillcalc_study, its rows, when CSV of points, in `table` instead of in
 * the result's rows; everything else (status, messages, help, files,
 * progress and stopping) as drillcalc_study has it.  The rows written
 * before a stop are in the table.  Each buffer is allocated by the library
 * and freed by drillcalc_study_table_free.  Returns as drillcalc_study, and
 * DRILLCALC_BAD_ARGUMENT for a null table or a size too small (both
 * structures then untouched). */
DRILLCALC_API int drillcalc_study_as_table(int count, const char* const* arguments, const size_t* lengths,
                                           drillcalc_progress_callback progress, void* context,
                                           drillcalc_study_result* result, drillcalc_study_table* table);
/* Frees what a table holds and empties it (its size stays), so that
 * freeing it again does nothing; a NULL table is nothing to free. */
DRILLCALC_API void drillcalc_study_table_free(drillcalc_study_table* table);

/* NOLINTEND(modernize-use-using) */

#ifdef __cplusplus
}
#endif

#endif /* DRILLCALC_DRILLCALC_H */
