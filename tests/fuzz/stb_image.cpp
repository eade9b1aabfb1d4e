// The picture decoder's code, built into the PNG target in the place of the system's library that the game links, so
// that the fuzzer sees its branches and the sanitizers its reads. The two are made from the same header.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
