/* The floor under one conversion, for touchstone_e2e.sh: what any converter
 * of IN into OUT must do, converting nothing. Reads IN in 1 MiB pieces, then
 * writes BYTES bytes to a temporary file beside OUT and renames it over OUT,
 * the way the converter replaces its output.
 *
 *   e2e_floor IN OUT BYTES
 */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
  static char buffer[1 << 20];
  if (argc != 4) {
    fprintf(stderr, "usage: e2e_floor IN OUT BYTES\n");
    return 2;
  }
  const int input = open(argv[1], O_RDONLY | O_CLOEXEC);
  if (input < 0) return 1;
  while (read(input, buffer, sizeof buffer) > 0) {
  }
  close(input);
  memset(buffer, 'x', sizeof buffer);
  char temporary[4096];
  snprintf(temporary, sizeof temporary, "%s.tmp", argv[2]);
  const int output = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (output < 0) return 1;
  for (long long left = atoll(argv[3]); left > 0;) {
    const ssize_t written = write(output, buffer, left < (long long)sizeof buffer ? (size_t)left : sizeof buffer);
    if (written <= 0) return 1;
    left -= written;
  }
  if (close(output) != 0) return 1;
  return rename(temporary, argv[2]) == 0 ? 0 : 1;
}
