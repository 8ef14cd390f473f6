/*
 * Declares the production-order list screen in two layers: a base form holding the controls and
 * the grid's column order, and a derived form adding the datasets, settings and button handlers.
 * The derived form also acts as shared state: the weighing station keeps a pointer to it and reads
 * the current line, the current order, the terminal names and some of the widgets when it sets
 * itself up. The protected virtual methods are the points where a subclass can replace what the
 * list opens or asks for.
 */
#pragma once

#include "framework/baseforms.h"
#include "plugin/dataset.h"

#include <QVariant>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTreeView;
class TF_ControleParadaProducao;

// Controls of the production-order list.
class TCF_PesagemDesossa : public TF_Consult_Form5
{
    Q_OBJECT
public:
    explicit TCF_PesagemDesossa(QWidget *parent = nullptr);

    QLabel *lblLinha = nullptr;
    QComboBox *DBLookupComboBox2 = nullptr;
    QLabel *lblProcesso = nullptr;
    QComboBox *cmbProcessos = nullptr;
    QLabel *lblData = nullptr;
    QDateEdit *AdrockDateTimeEdit1 = nullptr;
    QLabel *lblTerminal = nullptr;
    QLabel *txtTerminal = nullptr;
    QWidget *pnlFiltraSituacao = nullptr;
    QCheckBox *chkProgramada = nullptr;
    QCheckBox *chkIniciado = nullptr;
    QCheckBox *chkEncerrada = nullptr;
    QTreeView *cxGrid1DBBandedTableView1 = nullptr;
    QStandardItemModel *gridModel = nullptr;
    QLabel *lblRodape = nullptr;
    QPlainTextEdit *DBMemo1 = nullptr;
    QWidget *pnlIniciar = nullptr;
    QPushButton *btnIniciar = nullptr;
    QWidget *pnlParar = nullptr;
    QPushButton *btnParar = nullptr;
    QPushButton *B_Encerra = nullptr;
    QPushButton *B_EncerrarOP = nullptr;
    QLabel *lblLegenda = nullptr;
    QLabel *lblIniciada = nullptr;
    QWidget *pnlLegenda = nullptr;

    // Grid columns, in order.
    enum Coluna {
        // The values double as column positions counted from 0, so ColOP is 0, ColSituacaoOP is 13
        // and NumColunas is 14. A new column must go before NumColunas to keep that count right.
        ColOP, ColProcedencia, ColSituacao, ColDescricaoOP, ColProduto, ColDescricao, ColQuebra,
        ColProgramada, ColRealizada, ColUnidade, ColDataAbate, ColPlaca, ColSituacaoTabela, ColSituacaoOP,
        NumColunas
    };
    static const char *campoDaColuna(int coluna);
};

// The first screen of the module: the production orders of a line and date.
class TF_PesagemDesossa : public TCF_PesagemDesossa
{
    Q_OBJECT
public:
    explicit TF_PesagemDesossa(QWidget *parent = nullptr);
    ~TF_PesagemDesossa() override;

    // State the weighing station reads while it is open.
    Dataset Q_Linha{QStringLiteral("Q_Linha")};
    Dataset Q_LinhaPadrao{QStringLiteral("Q_LinhaPadrao")};
    Dataset Q_Parametros{QStringLiteral("Q_Parametros")};
    Dataset Q_Processo{QStringLiteral("Q_Processo")};
    Dataset Q_Parametro_Balanca{QStringLiteral("Q_Parametro_Balanca")};
    // The current row is the order to be weighed: the station takes its lot, origin, operation and
    // ID_ORDEM_PRODUCAO from here, so the row must be in place before the station is shown.
    Dataset Q_PesagemDesossa{QStringLiteral("Q_PesagemDesossa")};

    QVariant v_utiliza_rendimento;
    double numero_decimais = 2;
    bool parametro_balanca = false;
    bool UsandoLocalProducao = false;
    int LocalProducao = 0;
    // Serves as a query key: the station filters orders and scales by this name, while
    // AliasTerminal is just the text it displays.
    QString NomeTerminal;
    QString AliasTerminal;
    // The stoppage control of this list, created and released with it.
    TF_ControleParadaProducao *controleParada = nullptr;

    void B_LocalizaClick() override;
    void btnIniciarClick();
    void btnPararClick();
    void B_EncerraClick();
    void B_EncerrarOPClick();
    void b_imprimeClick();
    void AdrockDateTimeEdit1Exit();

protected:
    void showEvent(QShowEvent *event) override;
    void FormShow();

    // Where the other screens plug in: the station, the supervisor login, the report, the stoppage control.
    virtual void mostrarEstacaoPesagem();
    virtual bool loginSupervisorEncerramento();
    virtual void abrirRelatorioPesagem();
    virtual void gerenciarParadaEntradaProducao(double idLinha);
    virtual void atualizaLinhaProducaoParada(double idLinha);
    virtual void ativaParadaProducao(double idTabelaPcp);

private:
    void ajustaTelaPorLinha();
    void linhaSelecionada(int index);
    void verificarData();
    bool verificaSituacaoOP();
    void mostrarErroLocalProducao();
    void preencherGrade();
    void ajustarColunasPorTipoProcesso();
    void linhaDaGradeMudou();
    int linhaAtualDaGrade() const;
    bool m_mostrado = false;
};
