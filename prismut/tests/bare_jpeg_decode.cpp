// The bare decode as a program of its own, so that the command-line benchmark can time it as it
// times "prismut convert": a whole process each.
//   ./bare_jpeg_decode FILE.jpg
#include "prismut/tests/bare_jpeg_decode.h"

int main(int argc, char* argv[]) {
    if (argc != 2) return 2;
    return prism::testing::decodeBareAtOneEighth(argv[1]) ? 0 : 1;
}
