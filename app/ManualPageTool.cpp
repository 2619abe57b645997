// Writes the manual page: ostivo_manual_page VERSION FILE.
#include <cstdio>
#include <fstream>
#include <string>

#include "ManualPage.h"

// Exits with 0 once the page is written, 1 if the file fails and 2 on a wrong argument count,
// before any file is touched.
int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: ostivo_manual_page VERSION FILE\n", stderr);
        return 2;
    }
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << ostivo::ManualRoff(argv[1]);
    file.close();
    // Tested only after close, which flushes the buffer: a failed open, write or flush each leaves
    // the stream failed, so one check covers them.
    if (!file) {
        std::fprintf(stderr, "%s could not be written\n", argv[2]);
        return 1;
    }
    return 0;
}
