#pragma once

#include "devices/parametrizacaoperiferico.h"
#include "station/pesagemdesossadetalhe.h"

#include <utility>

// The weighing station on a terminal whose barcode reader types like a keyboard, so the device
// layer needs no reader port; its scale comes from the demo terminal's record as usual.
class EstacaoLeitorTeclado : public TF_PesagemDesossaDetalhe
{
public:
    using TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe;

protected:
    TParametrizacaoPeriferico carregarParametrizacaoPeriferico(int, const QString &, double) override
    {
        TParametrizacaoPeriferico p;
        p.Parametrizado = true;
        p.TipoLeitor = QStringLiteral("L");
        return p;
    }
};

// The weighing station on a terminal whose peripherals are the record the test gives.
class EstacaoParametrizada : public TF_PesagemDesossaDetalhe
{
public:
    EstacaoParametrizada(TF_PesagemDesossa *lista, TParametrizacaoPeriferico parametro)
        : TF_PesagemDesossaDetalhe(lista), m_parametro(std::move(parametro))
    {}

protected:
    TParametrizacaoPeriferico carregarParametrizacaoPeriferico(int, const QString &, double) override
    {
        return m_parametro;
    }

private:
    TParametrizacaoPeriferico m_parametro;
};
