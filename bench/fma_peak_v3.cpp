// Compiles the shared loop body for four lanes, counted as 4 * 12 = 48 multiply-adds a round.
#define FMA_LOOP_NAME fmaLoopV3
#define FMA_LOOP_LANES 4
#include "fma_peak_body.inc"
