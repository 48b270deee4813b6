"""Where the shared library lies from this folder once installed: the
install writes the library folder of its prefix here, relative to the
package's folder, so that an install into any prefix finds its own."""
LIBRARY_FOLDER = ""
