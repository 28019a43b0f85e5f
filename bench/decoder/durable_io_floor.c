/* The floor ulvane is measured against: the same durable I/O with no
 * decoding. Reads the scenario named by argv[1], then writes argv[2] and
 * argv[3] (49152 and 16384 zero bytes) each to a temporary file, syncs it and
 * renames it into place. */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int write_durably(const char* path, size_t size) {
    static char zeros[49152];
    char temporary[4096];
    snprintf(temporary, sizeof temporary, "%s.tmp%d", path, (int)getpid());
    int fd = open(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return 1;
    if (write(fd, zeros, size) != (ssize_t)size || fsync(fd) != 0) return 1;
    close(fd);
    return rename(temporary, path) != 0;
}

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    FILE* f = fopen(argv[1], "rb");
    if (!f) return 1;
    static char text[64 << 20];
    size_t n = fread(text, 1, sizeof text, f);
    fclose(f);
    if (n == 0) return 1;
    return write_durably(argv[2], 49152) || write_durably(argv[3], 16384);
}
