#include <cstdio>

int main() {
    std::fputs("reelhouse-server: not built yet\n", stderr);
    return 1;
}
