// Routines of the station that the later pieces of the line fill: product and lot selection,
// tares, totals, confirmation, label reading, devices, label layouts, stoppage and return.
// Each is called where the station needs it and does nothing it cannot do yet.
#include "station/pesagemdesossadetalhe.h"

// Product, order and lot selection.

// Tares.

// Totals and the order's weighings.

