// The page's WebAssembly module is the C interface itself (drillcalc.h):
// the worker calls drillcalc_study, drillcalc_study_result_free,
// drillcalc_catalog_json and drillcalc_convert_value_text, which the link
// exports (CMakeLists.txt).  The module has no entry of its own; this unit
// is what its target is built from.
