#pragma once

#include "framework/baseforms.h"
#include "plugin/dataset.h"
#include "stoppages/controleparada.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>

class QGridLayout;
class QTimer;

// Watches the operator's input across the whole application. The filter only stamps the time
// of a key press, a left or right button press or the activity event; whoever needs to know
// how long the station has been idle reads the stamp. Mouse movement, timers and device data
// (a scale streaming frames) are no input.
class VigiaOciosidade : public QObject
{
    Q_OBJECT
public:
    explicit VigiaOciosidade(QObject *parent = nullptr);
    ~VigiaOciosidade() override;

    void instalar();
    bool instalado() const { return m_instalado; }
    void marcar() { m_ultimaEntrada.start(); }
    qint64 msDesdeUltimaEntrada() const { return m_ultimaEntrada.elapsed(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QElapsedTimer m_ultimaEntrada;
    const QEvent::Type m_atividade = controleparada::eventoAtividade();
    bool m_instalado = false;
};

// A grid of word-wrapped tiles, one per row of a dataset; a click picks a tile.
class GradeBlocos : public QScrollArea
{
    Q_OBJECT
public:
    GradeBlocos(const QString &nomeGrade, const QString &nomeBloco, int colunas, QSize tamanhoBloco,
                QWidget *parent = nullptr);

    void preencher(const Dataset &dados, const QString &coluna);
    // Shows the picked tile in yellow (-1: none).
    void marcar(int linha);
    QList<QLabel *> blocos() const { return m_blocos; }

signals:
    void clicado(int linha);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_nomeBloco;
    int m_colunas;
    QSize m_tamanho;
    QWidget *m_interior = nullptr;
    QGridLayout *m_grade = nullptr;
    QList<QLabel *> m_blocos;
};

// Production stoppage control: after the idle time, or at the stop button, opens a stoppage for
// the station and takes over the screen until the operator tells its category and reason.
class TF_ControleParadaProducao : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_ControleParadaProducao(QWidget *parent = nullptr);
    ~TF_ControleParadaProducao() override;

    using TPrograma = controleparada::TPrograma;

    Dataset Q_ControleParadaProducao{QStringLiteral("Q_ControleParadaProducao")};
    Dataset Q_CategoriaParada{QStringLiteral("Q_CategoriaParada")};
    Dataset Q_CategoriaParadaMotivo{QStringLiteral("Q_CategoriaParadaMotivo")};
    Dataset Q_Parametros{QStringLiteral("Q_Parametros")};

    QTimer *TimerOcioso = nullptr;
    QTimer *cronoTimer = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *B_Logoff = nullptr;
    QLabel *lblTitulo = nullptr;
    QLabel *lblParadoDesde = nullptr;
    QLabel *txtDataHoraInicio = nullptr;
    QLabel *lblCronometro = nullptr;
    GradeBlocos *DBCtrlGrid1 = nullptr;
    GradeBlocos *DBCtrlGrid2 = nullptr;
    QLabel *txtLinhaProducao = nullptr;
    QLabel *txtEstacaoTrabalho = nullptr;
    QLabel *txtOperador = nullptr;

    QString nomeTerminal;
    TPrograma programaAtivo = TPrograma::EntradaProducao;
    double vIdLinhaProducaoAtiva = 0;
    double vIdTabelaPCP = 0;
    QDateTime dataInicial;
    double vUltimaCategoriaParadaSelecionada = 0;
    double vUltimoMotivoParadaSelecioado = 0;

    void gerenciarParada(TPrograma programa, double idLinhaProducao);
    void atualizaLinhaProducao(double idLinhaProducao);
    void setIdTabelaPCP(double idTabelaPcp) { vIdTabelaPCP = idTabelaPcp; }
    void ativaParadaProducao();

    void TimerOciosoTimer();
    void cronoTimerTimer();
    void lblDescricaoCategoriaParadaClick(int linha);
    void lblDescricaoMotivoClick(int linha);
    void B_LogoffClick();

    // Every way out (both "Voltar", Escape, the window's close) asks FormCloseQuery first.
    void reject() override;

    // Milliseconds without operator input.
    qint64 msOcioso() const { return m_vigia.msDesdeUltimaEntrada(); }

protected:
    void showEvent(QShowEvent *event) override;
    void FormShow();
    bool FormCloseQuery();

private:
    void registrarParada(TPrograma programa, bool pedidoOperador, qint64 msAntes);
    void mostrarParada();
    void abrirMotivos();
    void reiniciarContagem();
    QWidget *montarBarraLateral();
    QWidget *montarCorpo();
    QWidget *montarRodape();

    VigiaOciosidade m_vigia;
    int m_intervaloOcioso = 30000;
    // True from a trigger until its screen is closed: a second trigger meanwhile does nothing.
    bool m_emParada = false;
};

// The stoppage control of the order list, while the list exists.
extern QPointer<TF_ControleParadaProducao> F_ControleParadaProducao;
