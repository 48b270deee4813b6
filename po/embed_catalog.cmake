# cmake -DMO=file.mo -DOUT=file.cpp -DFUNCTION=name -P embed_catalog.cmake:
# a C++ source whose drill::FUNCTION() gives the compiled catalog's bytes.
file(READ ${MO} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR length "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
# Twenty bytes a line.
string(REGEX REPLACE "(('[^']+',){20})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUT}.new
  "// Generated from ${MO} by po/embed_catalog.cmake.\n"
  "#include \"embedded_catalogs.h\"\n\n"
  "namespace drill {\n\n"
  "namespace {\n"
  "constexpr char kBytes[${length} + 1] = {\n    ${bytes}'\\0'};\n"
  "}  // namespace\n\n"
  "std::string_view ${FUNCTION}() { return {kBytes, ${length}}; }\n\n"
  "}  // namespace drill\n")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
