#pragma once

#include "framework/baseforms.h"

#include <QString>
#include <QVariant>

class QPlainTextEdit;
class QStandardItemModel;
class QTabWidget;
class QTableView;

// Upload of printer graphics: the packages of the order's layouts are premarked; the files of
// the chosen packages are sent to the graphics port and logged.
class TF_ImpressaoEtiquetaInternaGRF : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetaInternaGRF(QWidget *parent = nullptr);

    QToolButton *btnConfirmar = nullptr; // &Arquivos
    QToolButton *btnPorta = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *tsPacotes = nullptr;
    QWidget *tsLayouts = nullptr;
    QTableView *grdPacotes = nullptr;
    QTableView *grdLayouts = nullptr;
    QToolButton *b_SelecionarTodos = nullptr;
    QToolButton *b_DesmarcarTodos = nullptr;
    QToolButton *b_InverterSelecao = nullptr;

    // Q_Grf (check column SELECIONADO, ID_PACOTE_GRF, DESCRICAO), Q_Layout, and Q_GrfItem
    // (SELECIONADO, NOME_ARQUIVO, ID_ARQUIVOS_GRF, DESCRICAO_PACOTE, STATUS), shown by the
    // sending form.
    QStandardItemModel *Q_Grf = nullptr;
    QStandardItemModel *Q_Layout = nullptr;
    QStandardItemModel *Q_GrfItem = nullptr;
    enum ColunaItem { ItemSelecionado, ItemNome, ItemId, ItemPacote, ItemStatus };

    void FormShow();
    void btnConfirmarClick();
    void btnPortaClick();
    void B_SairClick() override;
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void abrirPacotes();
    void abrirItens();
};

class TF_ImpressaoEtiquetaInternaGRF_Enviar : public TF_Single_Form5
{
    Q_OBJECT
public:
    TF_ImpressaoEtiquetaInternaGRF_Enviar(TF_ImpressaoEtiquetaInternaGRF *selecao);

    QToolButton *btnConfirmar = nullptr; // &Enviar
    QTableView *grdArquivos = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QString sPorta;

    void btnConfirmarClick();

private:
    TF_ImpressaoEtiquetaInternaGRF *m_selecao;
};

// "&Carregar GRF" of a station: the layouts of the order in key 99, then the package
// selection, modal, owned by the station.
void abrirSelecaoGrf(QWidget *estacao, const QVariant &layoutDestino, double idOrdemProducao,
                     const QVariant &layoutLinha);
