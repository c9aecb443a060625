// Compiles the shared loop body for eight lanes, counted as 8 * 16 = 128 multiply-adds a round.
#define FMA_LOOP_NAME fmaLoopV4
#define FMA_LOOP_LANES 8
#include "fma_peak_body.inc"
