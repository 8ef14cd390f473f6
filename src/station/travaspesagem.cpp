/*
 * Lets automatic confirmation resume once the scale reads practically empty.
 */
#include "station/travaspesagem.h"

#include <algorithm>

void EsperaNovaCaixa::leitura(double liquido, double pesoMinimo)
{
    if (liquido <= std::max(1.0, pesoMinimo))
        m_aguardaSaida = false;
}
