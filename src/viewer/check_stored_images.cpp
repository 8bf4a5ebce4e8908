// Build step: reads every stored image named on the command line through the
// image reader, so that a map that does not decode stops the build instead of
// being built into the program. Prints what is wrong and where.
#include "image_format.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
    int faults = 0;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
            ++faults;
            continue;
        }
        if (bytes.size() < recon::kWrapperSize || bytes[0] != 'l' || bytes[1] != 't' || bytes[2] != 0 ||
            bytes[3] != 0) {
            std::fprintf(stderr, "%s: not a stored image (no picture wrapper)\n", argv[i]);
            ++faults;
            continue;
        }
        try {
            (void)recon::readImage(bytes);
        } catch (const recon::FormatError& e) {
            std::fprintf(stderr, "%s: %s\n", argv[i], e.what());
            ++faults;
        }
    }
    return faults == 0 ? 0 : 1;
}
