#pragma once

#include "station/pesagemdesossa.h"
#include "station/pesagemdesossadetalhe.h"

#include <functional>
#include <memory>

// Order 1 of the demo (product 1001) on a station that weighs by hand, as the tests of what
// follows a weighing (its reversal, a return of its box) need it.
namespace pesagemmanual {

constexpr double kOrdem = 1;

// The plant's settings for it: the line starts in the scale mode, the operator may weigh by
// hand, stock-control version 1 without yield control, production control on, order 1 in
// production.
void prepararPlanta();

// Shows the order list on order 1 and the station `criar` makes for it, in "Manual" on product
// 1001; false when a window did not come up.
bool abrir(std::unique_ptr<TF_PesagemDesossa> &lista, std::unique_ptr<TF_PesagemDesossaDetalhe> &estacao,
           const std::function<std::unique_ptr<TF_PesagemDesossaDetalhe>(TF_PesagemDesossa *)> &criar);

// Weighs the box of stock lot `lote` (label `caixa`) by hand on the open station (F5), at a
// weight of its own: 21 kg and the lot's last three digits in grams.
void pesar(TF_PesagemDesossaDetalhe &estacao, double lote, const QString &caixa);

} // namespace pesagemmanual
