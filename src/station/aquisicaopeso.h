#pragma once

#include "devices/rotinabalanca.h"

#include <QString>
#include <QStringView>
#include <QVariant>

struct TParametrizacaoPeriferico;

// What the station knows about the box when a scale message arrives.
struct ContextoPesagem
{
    bool pesando = false;         // a weighing is open
    double taraInformada = 0;     // the total tare shown to the operator, as a positive number
    double taraTotal = 0;         // trolley + hook rack + containers + rocker
    double taraSemRecipiente = 0; // the same without the containers
    double pesoMinimo = 0;        // the product's minimum scale weight
    double ultimoPesoGravado = 0; // net weight of the last recorded weighing
    bool ofertaPermitida = true;  // the generic reading may offer (stock-control version 2 may forbid it)
};

// State of the steady-weight detection that lives on the station between messages.
struct EstadoPesagem
{
    bool novaPesagem = false;        // a new box is awaited
    bool validarNovaPesagem = false; // after a label read: the next steady weight must differ from the last one
    double pesoGravar = 0;
    int contador = 0;
    double nPeso1 = 1;
    double nPeso2 = 2;
    double nPeso3 = 3;

    // Forget the last steady weights of the fixed reading.
    void reiniciarPar()
    {
        contador = 0;
        nPeso1 = 1;
        nPeso2 = 2;
        nPeso3 = 3;
    }
};

enum class CorPeso { Verde, Amarelo, Vermelho };

// What one message asks of the screen.
struct ResultadoPesagem
{
    bool mostrar = false; // show gross and net in the colour
    double bruto = 0;
    double liquido = 0;
    CorPeso cor = CorPeso::Verde;
    bool oferecer = false;       // put pesoGravar into the weight field (and confirm in automatic weighing)
    bool confirmaManual = false; // the confirm button goes back to "manual or request"
};

// Turns scale messages into displayed weights and decides when a box's weight is steady and new.
// No widgets: the station passes what it shows and keeps the state, so the same path runs in the
// benchmark.
class AquisicaoPeso
{
public:
    // Routine "G" reads with the generic parser (configured by the scale item); any other routine
    // with the fixed reading of the terminal's model.
    void configurar(TBalanca *balanca, const ParametrosLeituraFixa &fixos, bool generico);
    bool generico() const { return m_generico; }
    const ParametrosLeituraFixa &parametrosFixos() const { return m_fixos; }

    ResultadoPesagem ler(QStringView mensagem, const ContextoPesagem &contexto, EstadoPesagem &estado) const;

    ResultadoPesagem leituraGenerica(QStringView mensagem, const ContextoPesagem &contexto,
                                     EstadoPesagem &estado) const;
    ResultadoPesagem leituraFixa(QStringView mensagem, const ContextoPesagem &contexto, EstadoPesagem &estado) const;

private:
    bool m_generico = true;
    TBalanca *m_balanca = nullptr;
    ParametrosLeituraFixa m_fixos;
};
