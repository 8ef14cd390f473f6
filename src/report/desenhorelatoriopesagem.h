#pragma once

#include "framework/printform5.h"
#include "report/relatoriopesagem.h"

#include <QCoreApplication>

// Draws the weighing report (analytic or synthetic) on A4 pages: the header with the logo and
// the order, the groups by species, product and quality with their totals, and a footer with
// the product line, the print time and the page number on every page.
class DesenhoRelatorioPesagem : public RelatorioImpresso
{
    Q_DECLARE_TR_FUNCTIONS(DesenhoRelatorioPesagem)
public:
    explicit DesenhoRelatorioPesagem(RelatorioPesagemDados dados);

    QString titulo() const override;
    void desenhar(QPagedPaintDevice &dispositivo) override;
    // Pages drawn by the last `desenhar`.
    int paginas() const { return m_paginas; }

    const RelatorioPesagemDados &dados() const { return m_dados; }

private:
    RelatorioPesagemDados m_dados;
    int m_paginas = 0;
};
