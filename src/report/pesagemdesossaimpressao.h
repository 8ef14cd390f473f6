#pragma once

#include "framework/printform5.h"
#include "report/relatoriopesagem.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

// The layout of the weighing report window: report kind and the quality break.
class TCF_PesagemDesossaImpressao : public TF_Print_Form5
{
    Q_OBJECT
public:
    explicit TCF_PesagemDesossaImpressao(QWidget *parent = nullptr);

    QGroupBox *RadioGroup1 = nullptr;
    QRadioButton *rbAnalitico = nullptr;
    QRadioButton *rbSintetico = nullptr;
    QCheckBox *ckBoxQuebra = nullptr;

    // 0 analytic, 1 synthetic.
    int tipoRelatorio() const;
};

// The summary of the current order's deboning weighings, shown, printed or saved as PDF.
class TF_PesagemDesossaImpressao : public TCF_PesagemDesossaImpressao
{
    Q_OBJECT
public:
    // The order comes from the order list's current row and date.
    TF_PesagemDesossaImpressao(int codigoEmpresa, double ordemProducao, const QDate &dataDesossa,
                               QWidget *parent = nullptr);

    // Both report buttons run this handler; the clicked button says where the report goes.
    void B_VisualizaClick(QObject *sender);
    // Saves the chosen report to a PDF file; false when there was nothing to print.
    bool exportarPdf(const QString &arquivo);

private:
    // The chosen report, or nothing (after the operator was told) when the order has no weighing.
    std::unique_ptr<RelatorioImpresso> montarRelatorio();

    int m_codigoEmpresa = 0;
    double m_ordemProducao = 0;
    QDate m_dataDesossa;
};
