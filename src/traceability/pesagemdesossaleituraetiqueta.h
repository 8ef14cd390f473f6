#pragma once

#include "framework/baseforms.h"
#include "traceability/resumoetiquetas.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

// "Etiquetas Lidas": the small window that stays on top of the station while the labels of a
// hook rack's pieces are collected. It shows how many pieces the rack has, how many labels were
// read and how many remain, and takes typed labels, which the station reads like any other.
class TF_PesagemDesossaLeituraEtiqueta : public TFilter5
{
    Q_OBJECT
public:
    // How the window was closed; the station reads it at its next read.
    enum class Fechamento { Nenhum, OK, Cancela };

    // What the window needs of the station: its read of a label, and whether the station's
    // keyboard reader types into this window's field (typing switch on, a reader mode, reader "L").
    struct Estacao
    {
        std::function<void(const QString &)> LerCodigoBarraAcumulado;
        std::function<bool()> leitorTecladoForcado;
    };
    explicit TF_PesagemDesossaLeituraEtiqueta(Estacao estacao, QWidget *parent = nullptr);

    rastreio::ResumoEtiquetas resumo; // qtd_registros and qEtq
    Fechamento fechamento = Fechamento::Nenhum;

    QGroupBox *Panel_Etiqueta = nullptr;
    QLineEdit *edtCodBarManual = nullptr;
    QCheckBox *cbCodBarManual = nullptr;
    QTableView *grdEtq = nullptr;
    QStandardItemModel *qEtq = nullptr; // the grid's rows
    QLabel *lblGancheira = nullptr;
    QLabel *lblLidas = nullptr;
    QLabel *lblRestantes = nullptr;

    // Told when the labels read are not the rack's piece count.
    static QString textoLeituraIncompleta(int lidas, int pecas);

    // Refreshes the counters and the grid.
    void AtualizaResumoEtiquetas();
    void FormShow();
    void cbCodBarManualClick();
    void edtCodBarManualExit();
    void SpeedButton2Click() override; // &OK
    void SpeedButton1Click() override; // &Cancela

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Estacao m_estacao;
    bool m_lendo = false;
};
