/* A caller in C: logs in as the user of its arguments, sends commands and prints the answers. */
#include "client/VX_Client.h"

#include <stdio.h>

int main(int argc, char** argv) {
    if (argc < 3)
        return 2;
    printf("START_VX %d\n", START_VX(argv[1], argv[2], 0, 0));
    printf("IS_VX_READY %d\n", IS_VX_READY());
    printf("DO_COMMAND_LINE %d\n", DO_COMMAND_LINE("-Probe=5"));
    int64_t ready = -1;
    int result = DO_COMMAND_LINE_64("-IsReady", &ready);
    printf("DO_COMMAND_LINE_64 %d %lld\n", result, (long long)ready);
    VX_VARIANT value = {0};
    result = DO_COMMAND_LINE_EX("-Probe.Ex=8:grün", &value);
    printf("DO_COMMAND_LINE_EX %d %d %s\n", result, value.vt, value.vt == VX_VT_BSTR ? value.bstrVal : "");
    VX_VariantClear(&value);
    const char* answer = NULL;
    result = DO_XML_COMMAND("<Probe>x</Probe>", &answer);
    printf("DO_XML_COMMAND %d %s\n", result, answer ? answer : "(null)");
    printf("RELEASE_VX %d\n", RELEASE_VX());
    return 0;
}
