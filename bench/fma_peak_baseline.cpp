// Compiles the shared loop body for two lanes, counted as 2 * 12 = 24 multiply-adds a round.
#define FMA_LOOP_NAME fmaLoopBaseline
#define FMA_LOOP_LANES 2
#include "fma_peak_body.inc"
