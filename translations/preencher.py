#!/usr/bin/env python3
"""Fills the Spanish and English .ts files from the glossary below (run after update_translations).

Texts missing from the glossary stay unfinished and show in Portuguese, the source language."""
import html
import re
import sys
from pathlib import Path

GLOSSARIO = {
    # Portuguese source: (Spanish, English)
    " ? ": (" ? ", " ? "),
    " Informe o Local de Produção nos Parâmetros para continuar !": (" ¡Informe el Local de Producción en los Parámetros para continuar!", " Enter the Production Site in the Parameters to continue!"),
    " a ": (" a ", " to "),
    " não esta iniciada. Por favor, verifique!": (" no está iniciada. ¡Por favor, verifique!", " has not been started. Please check!"),
    " pode ter sido alterada por outro programa e não está com a situação correta! Para prosseguir é necessário atualizar a tela.": (
        " puede haber sido alterada por otro programa y no está en la situación correcta. Para continuar es necesario actualizar la pantalla.",
        " may have been changed by another program and its status is not correct! Refresh the screen to continue."),
    "&Adiciona": ("&Agrega", "&Add"), "&Cancela": ("&Cancela", "&Cancel"), "&Continuar": ("&Continuar", "&Continue"),
    "&Desmarcar": ("&Desmarcar", "&Unmark"), "&Detalhes": ("&Detalles", "&Details"), "&Exclui": ("&Elimina", "&Delete"),
    "&Grava": ("&Graba", "&Save"), "&Gráfico": ("&Gráfico", "&Chart"), "&Idêntico": ("&Idéntico", "&Exact"),
    "&Imprime": ("&Imprime", "&Print"), "&Localizar": ("&Localizar", "&Find"), "&Maiúsculas": ("&Mayúsculas", "&Upper case"),
    "&Marcar": ("&Marcar", "&Mark"), "&Modifica": ("&Modifica", "&Modify"), "&Novo": ("&Nuevo", "&New"), "&Não": ("&No", "&No"),
    "Balança conectada": ("Balanza conectada", "Scale connected"),
    "A balança respondeu sem peso estável: nada foi gravado. Pese de novo (F5).": (
        "La balanza respondió sin peso estable: no se grabó nada. Pese de nuevo (F5).",
        "The scale answered without a steady weight: nothing was recorded. Weigh again (F5)."),
    "Balança sem sinal: nada foi gravado. Verifique a balança e pese de novo.": (
        "Balanza sin señal: no se grabó nada. Verifique la balanza y pese de nuevo.",
        "Scale without signal: nothing was recorded. Check the scale and weigh again."),
    "Este peso já foi gravado: nada foi gravado de novo. Digite o peso da próxima caixa.": (
        "Este peso ya fue grabado: no se grabó de nuevo. Digite el peso de la próxima caja.",
        "This weight was already recorded: nothing was recorded again. Type the next box's weight."),
    "Etiqueta em branco: nada foi lido. Leia a etiqueta novamente.": (
        "Etiqueta en blanco: no se leyó nada. Lea la etiqueta de nuevo.",
        "Blank label: nothing was read. Read the label again."),
    "A caixa %1 acabou de ser pesada em outra estação (%2)!": (
        "¡La caja %1 acaba de ser pesada en otra estación (%2)!", "Box %1 has just been weighed at another station (%2)!"),
    "Etiqueta não impressa: não foi possível conectar ao banco de dados (%1).": (
        "Etiqueta no impresa: no fue posible conectarse a la base de datos (%1).",
        "Label not printed: could not connect to the database (%1)."),
    "Texto inválido: contém caracteres de controle.": (
        "Texto inválido: contiene caracteres de control.", "Invalid text: it holds control characters."),
    "O banco de dados %1 está na versão %2 do esquema, e esta versão do módulo (%3) precisa da versão %4. O administrador do banco deve atualizá-lo com:\n%5": (
        "La base de datos %1 está en la versión %2 del esquema, y esta versión del módulo (%3) necesita la versión %4. El administrador de la base de datos debe actualizarla con:\n%5",
        "Database %1 is at schema version %2, and this version of the module (%3) needs version %4. The database administrator must upgrade it with:\n%5"),
    "&OK": ("&OK", "&OK"), "&Ok <F5>": ("&Ok <F5>", "&Ok <F5>"), "&Parar": ("&Parar", "&Stop"), "&Pesquisar": ("&Buscar", "&Search"),
    "&Sair": ("&Salir", "E&xit"), "&Sim": ("&Sí", "&Yes"), "&Tabela": ("&Tabla", "&Table"),
    "A OP ": ("La OP ", "Production order "), "Atenção": ("Atención", "Attention"), "Atenção!": ("¡Atención!", "Attention!"),
    "Atenção! A O. P. ": ("¡Atención! La O. P. ", "Attention! Production order "), "Ativa": ("Activa", "Active"),
    "Ativos": ("Activos", "Active"), "Cancela": ("Cancela", "Cancel"), "Cancela&r": ("Cancela&r", "Cance&l"),
    "Confirmação": ("Confirmación", "Confirmation"), "Contendo": ("Conteniendo", "Containing"), "Conteúdo": ("Contenido", "Content"),
    "Copiar informações técnicas": ("Copiar información técnica", "Copy technical information"),
    "Dados alterados. Deseja gravar o registro?": ("Datos modificados. ¿Desea grabar el registro?", "Data changed. Save the record?"),
    "Data": ("Fecha", "Date"), "Data Abate": ("Fecha Faena", "Slaughter Date"),
    "Data ordem não pode ser maior que a atual !": ("¡La fecha de la orden no puede ser mayor que la actual!", "The order date cannot be later than today!"),
    "Data/hora do servidor é muito diferente do computador local.": (
        "La fecha/hora del servidor es muy diferente de la del computador local.",
        "The server's date/time is too different from this computer's."),
    "Desativada": ("Desactivada", "Deactivated"), "Descrição": ("Descripción", "Description"), "Descrição OP": ("Descripción OP", "Order Description"),
    "Deseja desativar a Entrada da Produção da O.P. ": ("¿Desea desactivar la Entrada de Producción de la O.P. ", "Deactivate the production entry of production order "),
    "Deseja excluir registro?": ("¿Desea eliminar el registro?", "Delete the record?"),
    "Deseja estornar a ultima pesagem?": ("¿Desea anular el último pesaje?", "Reverse the last weighing?"),
    "Desmarcar todos": ("Desmarcar todos", "Unmark all"),
    "Digite o nome do usuário e a senha": ("Digite el nombre del usuario y la contraseña", "Type the user name and password"),
    "Digite o nome e a Senha do Usuário": ("Digite el nombre y la Contraseña del Usuario", "Type the user's name and password"),
    "Emissão:": ("Emisión:", "Issued:"), "Empresa:": ("Empresa:", "Company:"), "Encerrar Ordem": ("Cerrar Orden", "Close Order"),
    "Entrada Produção": ("Entrada Producción", "Production Entry"), "Erro": ("Error", "Error"),
    "Exibir detalhes do item selecionado": ("Mostrar detalles del ítem seleccionado", "Show details of the selected item"),
    "Exibir o gráfico da consulta": ("Mostrar el gráfico de la consulta", "Show the chart of the query"),
    "Fecha a Janela": ("Cierra la Ventana", "Closes the window"), "Fechar": ("Cerrar", "Close"),
    "Fechar a janela": ("Cerrar la ventana", "Close the window"), "Fechar a tela": ("Cerrar la pantalla", "Close the screen"),
    "Finalizado": ("Finalizado", "Finished"), "Finalizar": ("Finalizar", "Finish"),
    "Gravar e fechar a tela": ("Grabar y cerrar la pantalla", "Save and close the screen"),
    "Gravar e inserir um registro": ("Grabar e insertar un registro", "Save and insert a record"),
    "I&niciar": ("I&niciar", "S&tart"), "Imprimir o relatório": ("Imprimir el informe", "Print the report"),
    "Imprimir os dados da consulta": ("Imprimir los datos de la consulta", "Print the query's data"), "In&verter": ("In&vertir", "In&vert"),
    "Inativos": ("Inactivos", "Inactive"), "Inconsistências Contábeis": ("Inconsistencias Contables", "Accounting Inconsistencies"),
    "Informação": ("Información", "Information"), "Iniciada": ("Iniciada", "Started"), "Iniciado": ("Iniciado", "Started"),
    "Iniciado por": ("Iniciado por", "Starts with"), "Inverter a seleção": ("Invertir la selección", "Invert the selection"),
    "Liberação para Aceitar o Peso": ("Liberación para Aceptar el Peso", "Release to Accept the Weight"), "Linha": ("Línea", "Line"),
    "Localiza um registro": ("Localiza un registro", "Finds a record"), "Localizar": ("Localizar", "Find"), "Login": ("Login", "Login"),
    "Login para Liberação": ("Login para Liberación", "Release Login"), "Marcar todos": ("Marcar todos", "Mark all"),
    "Mensagem": ("Mensaje", "Message"), "Mi&núsculas": ("Mi&núsculas", "&Lower case"),
    'Nenhum "Local de Produção" cadastrado para o usuário ': ('Ningún "Local de Producción" registrado para el usuario ', 'No "Production Site" registered for user '),
    "Não foi possível imprimir: impressora indisponível.": ("No fue posible imprimir: impresora no disponible.", "Could not print: printer unavailable."),
    "O. P.": ("O. P.", "Order"), "OK": ("OK", "OK"), "Ok": ("Ok", "Ok"),
    "Operação não permitida! Esta Ordem de Produção não foi iniciada pelo Controle da Produção. ": (
        "¡Operación no permitida! Esta Orden de Producción no fue iniciada por el Control de la Producción. ",
        "Operation not allowed! This Production Order was not started by Production Control. "),
    "Ordem Já Encerrada ou Finalizada Automaticamente!": ("¡Orden ya cerrada o finalizada automáticamente!", "Order already closed or finished automatically!"),
    "Pag.:": ("Pág.:", "Page:"), "Pendente": ("Pendiente", "Pending"), "Período:": ("Período:", "Period:"), "Pesquisa ": ("Búsqueda ", "Search "),
    "Placa": ("Patente", "Plate"), "Procedência": ("Procedencia", "Origin"), "Processo": ("Proceso", "Process"), "Produto": ("Producto", "Product"),
    "Programada": ("Programada", "Scheduled"), "Programada: %1    Realizada: %2": ("Programada: %1    Realizada: %2", "Scheduled: %1    Done: %2"),
    "Programado": ("Programado", "Scheduled"), "Quantidade": ("Cantidad", "Quantity"), "Realizada": ("Realizada", "Done"),
    "Relação Inconsistências Contabilização": ("Relación de Inconsistencias de Contabilización", "Accounting Inconsistencies Report"),
    "Senha": ("Contraseña", "Password"), "Senha e usuário não combinam !": ("¡Contraseña y usuario no coinciden!", "Password and user do not match!"),
    "Situação": ("Situación", "Status"), "Terminado por": ("Terminado por", "Ends with"), "Terminal": ("Terminal", "Terminal"),
    "Todos": ("Todos", "All"), "Total:": ("Total:", "Total:"), "Und.": ("Un.", "Unit"), "Usuário": ("Usuario", "User"),
}

GLOSSARIO.update({
    "Detalhes Entrada Produção": ("Detalles Entrada Producción", "Production Entry Details"),
    "&Leitor": ("&Lector", "&Reader"), "Configurar o leitor": ("Configurar el lector", "Set up the reader"),
    "&Impressora": ("&Impresora", "&Printer"), "Escolher a impressora": ("Elegir la impresora", "Choose the printer"),
    "&Retornar Matéria-Prima": ("&Devolver Materia Prima", "&Return Raw Material"),
    "Retornar matéria-prima ao estoque": ("Devolver materia prima al stock", "Return raw material to stock"),
    "&Carregar GRF": ("&Cargar GRF", "&Load GRF"), "Carregar gráficos na impressora": ("Cargar gráficos en la impresora", "Load graphics into the printer"),
    "Lote<Ctrl+F2>": ("Lote<Ctrl+F2>", "Lot<Ctrl+F2>"), "Produto <Ctrl+F3>": ("Producto <Ctrl+F3>", "Product <Ctrl+F3>"),
    "Forma Entrada": ("Forma Entrada", "Entry Mode"), "Balança": ("Balanza", "Scale"), "Manual": ("Manual", "Manual"),
    "Leitor": ("Lector", "Reader"), "Leitor e Balança": ("Lector y Balanza", "Reader and Scale"),
    "Bruto": ("Bruto", "Gross"), "Tara": ("Tara", "Tare"), "Líquido": ("Neto", "Net"),
    "F5 - &Confirma": ("F5 - &Confirma", "F5 - &Confirm"), "Desligada": ("Apagada", "Off"), "Ligada": ("Encendida", "On"),
    "&Pesagem Automática": ("&Pesaje Automático", "&Automatic Weighing"), "Pesagem Manual": ("Pesaje Manual", "Manual Weighing"),
    "Aguardando Pesagem ...": ("Esperando Pesaje ...", "Waiting for weighing ..."), "Aguardando Pesagem": ("Esperando Pesaje", "Waiting for weighing"),
    "Peso Confirmado!": ("¡Peso Confirmado!", "Weight Confirmed!"),
    "Espécie": ("Especie", "Species"), "Tipificação": ("Tipificación", "Grading"), "Qualidade": ("Calidad", "Quality"),
    "Número": ("Número", "Number"), "Peso": ("Peso", "Weight"), "Gancheira": ("Gancho", "Hook rack"),
    "Tara Carretilha": ("Tara Carretilla", "Trolley Tare"), "Tara Gancheira": ("Tara Gancho", "Hook-rack Tare"),
    "Balancim": ("Balancín", "Rocker"), "Recipiente": ("Recipiente", "Container"), "Varas": ("Varas", "Rods"), "Vara": ("Vara", "Rod"),
    "Total": ("Total", "Total"), "Etiqueta": ("Etiqueta", "Label"), "F12 - Manual ": ("F12 - Manual ", "F12 - Typed "),
    "O.P.": ("O.P.", "Order"), "Endereçamento": ("Ubicación", "Storage address"), "Dia": ("Día", "Day"),
    ".. Aguarde executando validações": (".. Espere, ejecutando validaciones", ".. Please wait, running checks"),
    "Lote": ("Lote", "Lot"), "Entrada": ("Entrada", "Entry"),
    "Etiqueta Rastreabilidade": ("Etiqueta Trazabilidad", "Traceability Label"), "Etiqueta Reprocesso": ("Etiqueta Reproceso", "Reprocessing Label"),
    "F1-&Abrir": ("F1-&Abrir", "F1-&Open"), "F1-E&ncerrar": ("F1-&Cerrar", "F1-C&lose"), "F2-P&roduto": ("F2-P&roducto", "F2-P&roduct"),
    "F3-&Espécie": ("F3-&Especie", "F3-&Species"), "F4-&Tipif.": ("F4-&Tipif.", "F4-&Grading"), "F6-&Qual.": ("F6-&Cal.", "F6-&Qual."),
    "F7-Pe&so": ("F7-Pe&so", "F7-&Weight"), "F8-&Gancheira": ("F8-&Gancho", "F8-&Hook rack"), "F9-&Tara": ("F9-&Tara", "F9-T&are"),
    "F10-&Ultima": ("F10-Ú&ltima", "F10-&Last"), "Alt+F10-Et&iq.": ("Alt+F10-Et&iq.", "Alt+F10-La&bels"),
    "F11-&Lote": ("F11-&Lote", "F11-L&ot"), "Alt+F12-Parar": ("Alt+F12-Parar", "Alt+F12-Stop"),
    "Balança sem sinal": ("Balanza sin señal", "Scale silent"), "Registrado": ("Registrado", "Recorded"), "Restante": ("Restante", "Remaining"),
    "Impressora": ("Impresora", "Printer"), "Porta Impressora": ("Puerto Impresora", "Printer Port"),
    "Código de Barras:": ("Código de Barras:", "Barcode:"), "Entrada da Desossa - Código de Barras": ("Entrada del Deshuese - Código de Barras", "Deboning Entry - Barcode"),
    "Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! ": ("¡No es posible abrir el Pesaje! ¡Lote de Materia Prima ya cerrado! ", "Cannot open the weighing! Raw-material lot already closed! "),
    "ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.": ("¡ATENCIÓN! No hay balanzas configuradas. Por favor verifique.", "ATTENTION! No scales are configured. Please check."),
    "É Necessário informar o produto!": ("¡Es necesario informar el producto!", "The product must be given!"),
    "Atenção! É necessário informar o produto. ": ("¡Atención! Es necesario informar el producto. ", "Attention! The product must be given. "),
})


# Ports, labels, printer graphics and the station's checks.
GLOSSARIO.update({
    "Configuração da Porta": ("Configuración del Puerto", "Port Settings"), "Porta": ("Puerto", "Port"),
    "Velocidade": ("Velocidad", "Speed"), "Bits de dados": ("Bits de datos", "Data bits"),
    "Bits de parada": ("Bits de parada", "Stop bits"), "Paridade": ("Paridad", "Parity"),
    "Controle de fluxo": ("Control de flujo", "Flow control"),
    "É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!": (
        "¡Es necesario configurar el Layout de Etiqueta en el registro Destino de la Faena!",
        "The label layout must be set up in the slaughter destination's record!"),
    "O Layout (": ("El Layout (", "Layout ("),
    ") encontra-se inativo! Por favor, verifique! ": (") está inactivo. ¡Por favor, verifique! ", ") is inactive! Please check! "),
    "É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!": (
        "¡Es necesario configurar el Layout de Etiqueta en el registro de Línea de Producción!",
        "The label layout must be set up in the production line's record!"),
    "Selecionar Pacotes GRF": ("Seleccionar Paquetes GRF", "Select GRF Packages"), "&Arquivos": ("&Archivos", "&Files"),
    "Envia .GRF para a Impressora": ("Envía .GRF a la Impresora", "Sends .GRF to the printer"), "&Porta": ("&Puerto", "&Port"),
    "Código Pacote": ("Código Paquete", "Package Code"), "Descrição Pacote": ("Descripción Paquete", "Package Description"),
    "Código": ("Código", "Code"), "Arquivo GRF": ("Archivo GRF", "GRF File"), "ID": ("ID", "ID"), "Pacote": ("Paquete", "Package"),
    "Status": ("Estado", "Status"), "Selecionar Todos": ("Seleccionar Todos", "Select All"),
    "Desmarcar Todos": ("Desmarcar Todos", "Unmark All"), "Inverter Seleção": ("Invertir Selección", "Invert Selection"),
    "Pacotes": ("Paquetes", "Packages"), "Layouts Utilizados": ("Layouts Utilizados", "Layouts Used"),
    "A porta de impressão não foi selecionada!": ("¡El puerto de impresión no fue seleccionado!", "No printer port was chosen!"),
    "É Necessário selecionar ao menos um pacote com arquivo!": (
        "¡Es necesario seleccionar al menos un paquete con archivo!", "Select at least one package with files!"),
    "Selecionar Arquivos": ("Seleccionar Archivos", "Select Files"), "&Enviar": ("&Enviar", "&Send"),
    "É Necessário selecionar ao menos um arquivo!": ("¡Es necesario seleccionar al menos un archivo!", "Select at least one file!"),
    "Porta inválida! (": ("¡Puerto inválido! (", "Invalid port! ("),
    "Procedimento de Envio concluído com falhas, verifique e tente novamente!": (
        "Envío concluido con fallas, ¡verifique e intente nuevamente!", "Sending finished with failures, check and try again!"),
    "Procedimento de Envio concluído!": ("¡Envío concluido!", "Sending finished!"),
    "O Produto ": ("El Producto ", "Product "),
    " não está cadastrado como Matéria-Prima na OP ": (" no está registrado como Materia Prima en la OP ", " is not registered as raw material of production order "),
    "! Verifique!": ("! ¡Verifique!", "! Please check!"),
    "Este Produto não está cadastrado como Matéria-Prima na OP ": (
        "Este Producto no está registrado como Materia Prima en la OP ", "This product is not registered as raw material of production order "),
    "Este Produto não pertence à Família ": ("Este Producto no pertenece a la Familia ", "This product does not belong to family "),
    " ou não é o produto selecionado na Ordem de Produção!": (
        " o no es el producto seleccionado en la Orden de Producción!", " or is not the product chosen in the production order!"),
    "Este Lote não pertence à Família ": ("Este Lote no pertenece a la Familia ", "This lot does not belong to family "),
    "Não é possível iniciar/estornar a pesagem! ": ("¡No es posible iniciar/anular el pesaje! ", "Cannot start/reverse the weighing! "),
    "Não existe Ordem de Produção Tendal ativa  para a empresa ": (
        "No existe Orden de Producción Tendal activa  para la empresa ", "There is no active hanging-room production order  for company "),
    " !": (" !", " !"),
    " não pertence à Família ": (" no pertenece a la Familia ", " does not belong to family "),
    "Produto não possui tara balancim cadastrada!": ("¡El producto no tiene tara de balancín registrada!", "The product has no rocker tare registered!"),
    "A tara da Carretilha foi fixada nos parâmetros com o valor atual!": (
        "¡La tara de la Carretilla fue fijada en los parámetros con el valor actual!", "The trolley tare was fixed in the parameters at the current value!"),
    "A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com o produto informado!": (
        "¡La tara del Gancho fue fijada en los parámetros con el valor actual de acuerdo con el producto informado!",
        "The hook-rack tare was fixed in the parameters at the current value for the product given!"),
    "A tara da Gancheira foi fixada nos parâmetros com o valor atual!": (
        "¡La tara del Gancho fue fijada en los parámetros con el valor actual!", "The hook-rack tare was fixed in the parameters at the current value!"),
    "Terminal: ": ("Terminal: ", "Terminal: "),
    "É necessário configurar a porta da Balança em Parâmetros de Produção!!": (
        "¡Es necesario configurar el puerto de la Balanza en Parámetros de Producción!", "The scale's port must be set up in the production parameters!"),
    "É necessário configurar o IP da Balança em Parâmetros de Produção!!": (
        "¡Es necesario configurar el IP de la Balanza en Parámetros de Producción!", "The scale's IP address must be set up in the production parameters!"),
    "É necessário configurar a porta do Leitor em Parâmetros de Produção!!": (
        "¡Es necesario configurar el puerto del Lector en Parámetros de Producción!", "The reader's port must be set up in the production parameters!"),
    "Erro na Rotina de Pesagem Genérica. Erro:": ("Error en la Rutina de Pesaje Genérica. Error:", "Error in the generic weighing routine. Error:"),
    "É Necessário abrir a pesagem! ": ("¡Es necesario abrir el pesaje! ", "The weighing must be opened! "),
    "Operação não Permitida! Ordem de Produção já conclúida! ": (
        "¡Operación no Permitida! ¡Orden de Producción ya concluida! ", "Operation not allowed! Production order already completed! "),
    "Operação não Permitida! Realize a leitura da etiqueta antes de realizar a pesagem! ": (
        "¡Operación no Permitida! ¡Lea la etiqueta antes de realizar el pesaje! ", "Operation not allowed! Read the label before weighing! "),
    "É necessário informar o codigo de barras de rastreabilidade para a forma entrada Leitor/Balança!": (
        "¡Es necesario informar el código de barras de trazabilidad para la forma de entrada Lector/Balanza!",
        "The traceability barcode must be given for the Reader/Scale entry mode!"),
    "É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de terceiro com produto composto!": (
        "¡Es necesario usar la forma de entrada Lector/Balanza para leer una etiqueta de terceros con producto compuesto!",
        "Use the Reader/Scale entry mode to read a third party's label with a composite product!"),
    "É necessário informar o produto!": ("¡Es necesario informar el producto!", "The product must be given!"),
    'Informe a "Forma de Entrada" para continuar !': ('¡Informe la "Forma de Entrada" para continuar!', 'Choose the "Entry Mode" to continue!'),
    "Operação não Permitida! Quantidade de peças esgotada! ": (
        "¡Operación no Permitida! ¡Cantidad de piezas agotada! ", "Operation not allowed! No pieces left! "),
    "É necessário informar o Lote!!!": ("¡Es necesario informar el Lote!", "The lot must be given!"),
    "Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar Cadastro de Lote!!!": (
        "Lote inexistente o no permitido para el usuario o la Especie de Ganado. ¡Verifique el registro de Lote!",
        "Lot does not exist or is not allowed for the user or livestock species. Check the lot's record!"),
    "Peso Inválido !!! ": ("¡Peso Inválido! ", "Invalid weight! "),
    " acima do peso máximo ": (" por encima del peso máximo ", " above the maximum weight "),
    " abaixo do peso mínimo ": (" por debajo del peso mínimo ", " below the minimum weight "),
    "Problemas ao confirmar processo. Processo cancelado!": (
        "Problemas al confirmar el proceso. ¡Proceso cancelado!", "Problems confirming the process. Process cancelled!"),
    "Porta Impressão": ("Puerto Impresión", "Printing Port"),
    "Confirma a Porta de Impressão": ("Confirma el Puerto de Impresión", "Confirms the printing port"),
})


# Pallets and loads grouped by lot.
GLOSSARIO.update({
    "É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! ": (
        "¡Es necesario informar la Forma de Entrada Lector para la lectura de Pallet! ",
        "The Reader entry mode must be chosen to read a pallet! "),
    "Não foi encontrado o Pallet ": ("No se encontró el Pallet ", "Pallet "),
    ", verifique se o mesmo foi desmontado!": (", ¡verifique si fue desarmado!", " was not found, check whether it was dismantled!"),
    "É Necessário Informar Ignorar Pesagem na Matéria-Prima da O.P, para a leitura de Pallet! ": (
        "¡Es necesario informar Ignorar Pesaje en la Materia Prima de la O.P. para la lectura de Pallet! ",
        "Ignore Weighing must be set on the order's raw material to read a pallet! "),
    "O(s) Produto(s) ": ("El(los) Producto(s) ", "Product(s) "),
    "O Pallet ": ("El Pallet ", "Pallet "),
    " foi alterado por outra estação! Leia o pallet novamente.": (
        " fue alterado por otra estación. Lea el pallet nuevamente.",
        " was changed by another station! Read the pallet again."),
    "Pallet não Encontrado!": ("¡Pallet no Encontrado!", "Pallet not found!"),
    "Não Existe(m) mais Etiqueta(s) para ser(em) lida(s) nesta O.P. Por favor verifique!": (
        "No hay más Etiqueta(s) para leer en esta O.P. ¡Por favor verifique!",
        "There are no more labels to read in this production table. Please check!"),
    "Este peso já foi gravado! Esvazie a balança e pese o pallet novamente.": (
        "¡Este peso ya fue grabado! Vacíe la balanza y pese el pallet nuevamente.",
        "This weight was already recorded! Empty the scale and weigh the pallet again."),
    "O Peso deve ser maior que zero!": ("¡El Peso debe ser mayor que cero!", "The weight must be greater than zero!"),
    "O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!": (
        "¡El Peso de la Etiqueta informada es menor que el peso informado en el pesaje!",
        "The weight of the label read is less than the weight given in the weighing!"),
    "Falha na geração da nova pesagem!": ("¡Falla en la generación del nuevo pesaje!", "Generating the new weighing failed!"),
})


# The weighing report, its window and the preview.
GLOSSARIO.update({
    "Relatorio": ("Informe", "Report"), "&Visualiza": ("&Visualiza", "&View"),
    "Exibir o relatório em vídeo": ("Mostrar el informe en pantalla", "Show the report on screen"),
    "E&xportar": ("E&xportar", "E&xport"), "Exportar": ("Exportar", "Export"), "&Envia": ("&Envía", "&Send"),
    "Enviar E-mail": ("Enviar E-mail", "Send e-mail"),
    "Não há impressora disponível para imprimir o relatório.": (
        "No hay impresora disponible para imprimir el informe.", "There is no printer to print the report on."),
    "Não foi possível gravar o arquivo %1.": ("No fue posible grabar el archivo %1.", "Could not write the file %1."),
    "Visualização": ("Vista previa", "Preview"), "Paginação": ("Paginación", "Pages"),
    "Primeira página": ("Primera página", "First page"), "Página anterior": ("Página anterior", "Previous page"),
    "Ir para a página ...": ("Ir a la página ...", "Go to page ..."), "Próxima página": ("Próxima página", "Next page"),
    "Última página": ("Última página", "Last page"), "Zoom": ("Zoom", "Zoom"),
    "Largura da Página": ("Ancho de la Página", "Page Width"), "Página Inteira": ("Página Entera", "Whole Page"),
    "Tamanho Normal": ("Tamaño Normal", "Normal Size"), "Imprime": ("Imprime", "Print"),
    "Ir para página ...": ("Ir a página ...", "Go to page ..."), "Sair": ("Salir", "Exit"),
    "Gerando páginas ...": ("Generando páginas ...", "Making the pages ..."), "Página %1 de %2": ("Página %1 de %2", "Page %1 of %2"),
    "Página:": ("Página:", "Page:"), "Espécie:": ("Especie:", "Species:"), "Produto:": ("Producto:", "Product:"),
    "Subtotal": ("Subtotal", "Subtotal"), "Qualidade:": ("Calidad:", "Quality:"),
    "Total do Produto: ": ("Total del Producto: ", "Product Total: "), "Tara Média": ("Tara Media", "Average Tare"),
    "Total da Espécie: ": ("Total de la Especie: ", "Species Total: "), "Total Geral": ("Total General", "Grand Total"),
    "Total Produto:": ("Total Producto:", "Product Total:"), "Total Espécie:": ("Total Especie:", "Species Total:"),
    "Total Geral:": ("Total General:", "Grand Total:"),
    "Resumo de Pesagem para Desossa - Sintético": ("Resumen de Pesaje para Desosado - Sintético", "Deboning Weighing Summary - Totals"),
    "Resumo de Pesagem para Desossa - Analítico": ("Resumen de Pesaje para Desosado - Analítico", "Deboning Weighing Summary - Detailed"),
    "Ordem de Produção:": ("Orden de Producción:", "Production Order:"), "Procedência:": ("Procedencia:", "Origin:"),
    "Data:": ("Fecha:", "Date:"), "Placa:": ("Patente:", "Plate:"), "Total Estimado:": ("Total Estimado:", "Estimated Total:"),
    "N. Certificado:": ("N. Certificado:", "Certificate No.:"),
    "Impressão Pesagens Desossa": ("Impresión Pesajes Desosado", "Deboning Weighings Printout"),
    "Tipo de Impressão do Relatório": ("Tipo de Impresión del Informe", "Report Kind"),
    "&Analítico": ("&Analítico", "&Detailed"), "&Sintético (Resumo)": ("&Sintético (Resumen)", "&Totals (Summary)"),
    "Fazer Quebra Pela Qualidade da Carcaça": ("Separar por la Calidad de la Canal", "Break Down by Carcass Quality"),
    "Salvar o relatório em PDF": ("Guardar el informe en PDF", "Save the report as PDF"),
    "Documentos PDF (*.pdf)": ("Documentos PDF (*.pdf)", "PDF documents (*.pdf)"),
    "Não há nada a ser impresso!!!": ("¡¡¡No hay nada para imprimir!!!", "There is nothing to print!!!"),
})

# The return of raw material and its reversal.
GLOSSARIO.update({
    "Pesagem Retorno de Matéria-Prima": ("Pesaje Devolución de Materia Prima", "Raw Material Return Weighing"),
    "F1-&Abrir Pesagem": ("F1-&Abrir Pesaje", "F1-&Open Weighing"),
    "F1-E&ncerrar Pesagem": ("F1-&Cerrar Pesaje", "F1-C&lose Weighing"),
    "Inicia Leitura de Pesos da Balança": ("Inicia la lectura de pesos de la balanza", "Starts reading weights from the scale"),
    "Ctrl+F2-&E&storno": ("Ctrl+F2-&Anulación", "Ctrl+F2-&Reversal"),
    "Estorna última Pesagem": ("Anula el último pesaje", "Reverses the last weighing"),
    "F10-2ª Via": ("F10-2ª Copia", "F10-2nd Copy"),
    "Imprimir Segunda Via Etiqueta Garrão": ("Imprimir segunda copia de la etiqueta", "Print a second copy of the label"),
    "<F6>Etiqueta:": ("<F6>Etiqueta:", "<F6>Label:"),
    "Data Produção:": ("Fecha Producción:", "Production Date:"), "Data Validade:": ("Fecha Vencimiento:", "Expiry Date:"),
    "Peso Etiqueta:": ("Peso Etiqueta:", "Label Weight:"), "Pesagem": ("Pesaje", "Weighing"),
    "Pesagem Automática": ("Pesaje Automático", "Automatic Weighing"), "Pesagem Desativada": ("Pesaje Desactivado", "Weighing Off"),
    "Peças": ("Piezas", "Pieces"), "Aguardando Pesagem...": ("Esperando Pesaje...", "Waiting for weighing..."),
    "<F5> - &Confirma": ("<F5> - &Confirma", "<F5> - &Confirm"), "Confirma Pesagem": ("Confirma el pesaje", "Confirms the weighing"),
    "Tara <F8>:": ("Tara <F8>:", "Tare <F8>:"), "Número Caixa": ("Número Caja", "Box Number"),
    "Produção": ("Producción", "Production"), "Validade": ("Vencimiento", "Expiry"),
    "Peso Retornado": ("Peso Devuelto", "Returned Weight"), "Pesagem Retorno Produção": ("Pesaje Devolución Producción", "Production Return Weighing"),
    "Peso Bruto": ("Peso Bruto", "Gross Weight"),
    "Produto não Localizado!": ("¡Producto no encontrado!", "Product not found!"),
    "É Necessário Informar o Produto!": ("¡Es necesario informar el producto!", "The product must be given!"),
    "Etiqueta inválida, ou não Efetuada a Entrada na Desossa!": ("¡Etiqueta inválida, o sin entrada en el deshuese!", "Invalid label, or not entered into deboning!"),
    "Atenção! ": ("¡Atención! ", "Attention! "), "A Ordem de Produção ": ("La Orden de Producción ", "Production order "),
    " Linha: ": (" Línea: ", " Line: "), " Data: ": (" Fecha: ", " Date: "),
    " , não esta ativa no Controle de Produção!": (" , ¡no está activa en el Control de Producción!", " , is not active in production control!"),
    "Não foi encontrada a Ordem de Produção para a Etiqueta Lida!": ("¡No se encontró la Orden de Producción de la etiqueta leída!", "No production order was found for the label read!"),
    "Valor Tara (": ("Valor Tara (", "Tare ("), ") não pode ser menor que zero!": (") ¡no puede ser menor que cero!", ") cannot be less than zero!"),
    "É necessário informar o Código de Barras!": ("¡Es necesario informar el Código de Barras!", "The barcode must be given!"),
    "É necessário informar o Código do Produto!": ("¡Es necesario informar el Código del Producto!", "The product code must be given!"),
    "Peso Zerado(0)!": ("¡Peso Cero(0)!", "Zero Weight(0)!"), "Peso Inválido!!": ("¡¡Peso Inválido!!", "Invalid Weight!!"),
    "Atenção! O Peso da Etiqueta Lida: ": ("¡Atención! El Peso de la Etiqueta Leída: ", "Attention! The weight of the label read: "),
    " é Menor que o Peso de Retorno: ": (" es Menor que el Peso de Devolución: ", " is less than the return weight: "),
    "Etiqueta : ": ("Etiqueta : ", "Label : "), ". Peso Liquido: ": (". Peso Neto: ", ". Net Weight: "),
    ", Gravada com Sucesso": (", Grabada con Éxito", ", Recorded Successfully"),
    "Etiqueta da caixa %1 não impressa: o retorno não foi gravado.": ("Etiqueta de la caja %1 no impresa: la devolución no fue grabada.", "Label of box %1 not printed: the return was not recorded."),
    "Etiqueta da caixa %1 não impressa!": ("¡Etiqueta de la caja %1 no impresa!", "Label of box %1 not printed!"),
    "ATENÇÃO! Não existe(m) pesagem(s) para esta operação.": ("¡ATENCIÓN! No existe(n) pesaje(s) para esta operación.", "ATTENTION! There are no weighings for this operation."),
    "Estorno Pesagem": ("Anulación Pesaje", "Weighing Reversal"), "<F5> &OK": ("<F5> &OK", "<F5> &OK"),
    "<F4> &Cancel": ("<F4> &Cancelar", "<F4> &Cancel"), "<F8> Con&figurar": ("<F8> Con&figurar", "<F8> Con&figure"),
    "Forma de Entrada": ("Forma de Entrada", "Entry Mode"), "<F2> Última Pesagem": ("<F2> Último Pesaje", "<F2> Last Weighing"),
    "<F3> Etiqueta": ("<F3> Etiqueta", "<F3> Label"), "Detalhes da Etiqueta": ("Detalles de la Etiqueta", "Label Details"),
    "Peças Etiqueta:": ("Piezas Etiqueta:", "Label Pieces:"),
    "Número de Etiqueta inexistente ou não foi lida na Conferência de Abate !": ("¡Número de etiqueta inexistente o no leída en la Conferencia de Faena!", "Label number does not exist or was not read at the slaughter check!"),
    "Operação não permitida! Etiqueta não informada!": ("¡Operación no permitida! ¡Etiqueta no informada!", "Operation not allowed! No label given!"),
    "Operação não permitida! Esta Etiqueta já foi baixada no estoque!": ("¡Operación no permitida! ¡Esta etiqueta ya salió del stock!", "Operation not allowed! This label has already left stock!"),
    "Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada na Entada Desossa!": ("¡Operación no permitida! ¡Esta etiqueta fue cancelada o usada en la entrada del deshuese!", "Operation not allowed! This label was cancelled or used in the deboning entry!"),
    "Estorno realizado com sucesso!": ("¡Anulación realizada con éxito!", "Reversal done successfully!"),
})


# Reversal of labels and hook racks, the label reading summary.
GLOSSARIO.update({
    "Esta etiqueta está na gancheira ": ("Esta etiqueta está en el gancho ", "This label is on hook rack "),
    ". Serão estornadas todas as etiquetas desta gancheira.": (
        ". Se anularán todas las etiquetas de este gancho.", ". Every label of this hook rack will be reversed."),
    "Deseja continuar?": ("¿Desea continuar?", "Continue?"),
    "Etiqueta de Gancheira não encontrada nessa Pesagem !": (
        "¡Etiqueta de Gancho no encontrada en este Pesaje!", "Hook rack label not found in this weighing!"),
    "Data de Produção": ("Fecha de Producción", "Production Date"),
    "Número de Série": ("Número de Serie", "Serial Number"),
    "Peso Bruto": ("Peso Bruto", "Gross Weight"), "Peso Líquido": ("Peso Neto", "Net Weight"),
    "Informe o Número da Etiqueta....": ("Informe el Número de la Etiqueta....", "Enter the Label Number...."),
    "<F5> &OK": ("<F5> &OK", "<F5> &OK"), "<F4> &Cancel": ("<F4> &Cancelar", "<F4> &Cancel"),
    "<F8> Configurar": ("<F8> Configurar", "<F8> Set up"),
    "Forma de Entrada": ("Forma de Entrada", "Entry Mode"),
    "Detalhes da Etiqueta": ("Detalles de la Etiqueta", "Label Details"),
    "Código de barra inválido !": ("¡Código de barras inválido!", "Invalid barcode!"),
    "A Etiqueta lida pertence à Gancheira ": ("La Etiqueta leída pertenece al Gancho ", "The label read belongs to hook rack "),
    "Para estornar informe a etiqueta da Gancheira!": (
        "¡Para anular informe la etiqueta del Gancho!", "To reverse it, read the hook rack's label!"),
    "Etiqueta não Encontrada !": ("¡Etiqueta no Encontrada!", "Label not found!"),
    "Etiquetas Lidas": ("Etiquetas Leídas", "Labels Read"),
    "Está iniciado a leitura de Etiquetas da Rastreabilidade!": (
        "¡Está iniciada la lectura de Etiquetas de Trazabilidad!", "Traceability labels are being read!"),
    "Termine esse processo para poder alterar a gancheira!": (
        "¡Termine ese proceso para poder cambiar el gancho!", "Finish that first to change the hook rack!"),
    "Já foram lidas todas as ": ("Ya se leyeron todas las ", "All "),
    " etiquetas informadas na Gancheira!": (" etiquetas informadas en el Gancho!", " labels given for the hook rack were read!"),
    "Pese o Produto ou aumente a quantidade de Peças da Gancheira.": (
        "Pese el Producto o aumente la cantidad de Piezas del Gancho.",
        "Weigh the product or raise the hook rack's piece count."),
    "Etiqueta já Lida!": ("¡Etiqueta ya Leída!", "Label already read!"),
    "Etiqueta Manual": ("Etiqueta Manual", "Typed Label"),
    "Ordem": ("Orden", "Order"), "Código de Barras": ("Código de Barras", "Barcode"),
    "Lidas": ("Leídas", "Read"), "Restantes": ("Restantes", "Remaining"),
    "Foram lidas ": ("Se leyeron ", "Read "),
    " etiquetas. Porém foi informado ": (" etiquetas. Pero se informaron ", " labels, but the hook rack was given "),
    " peças na gancheira!": (" piezas en el gancho!", " pieces!"),
    "Cancele a operação ou complete a leitura!": (
        "¡Cancele la operación o complete la lectura!", "Cancel the operation or finish reading!"),
    'Você deve confirmar no botão "OK" ou cancelar o processo no botão "Cancela" para sair desse tela!': (
        '¡Debe confirmar con el botón "OK" o cancelar el proceso con el botón "Cancela" para salir de esta pantalla!',
        'Confirm with the "OK" button or cancel with the "Cancela" button to leave this screen!'),
})

def preencher(caminho: Path, indice: int, idioma: str) -> int:
    texto = caminho.read_text(encoding="utf-8")
    texto = re.sub(r'<TS version="2.1"[^>]*>', f'<TS version="2.1" language="{idioma}" sourcelanguage="pt_BR">', texto)
    preenchidos = 0

    def trocar(m: re.Match) -> str:
        nonlocal preenchidos
        fonte = html.unescape(m.group(1))
        if fonte not in GLOSSARIO:
            return m.group(0)
        preenchidos += 1
        traducao = html.escape(GLOSSARIO[fonte][indice], quote=False).replace('"', "&quot;")
        return f"<source>{m.group(1)}</source>\n        <translation>{traducao}</translation>"

    texto = re.sub(r'<source>(.*?)</source>\s*<translation[^>]*>.*?</translation>', trocar, texto, flags=re.S)
    caminho.write_text(texto, encoding="utf-8")
    return preenchidos


if __name__ == "__main__":
    pasta = Path(__file__).resolve().parent
    for arquivo, indice, idioma in (("vordo_es.ts", 0, "es_ES"), ("vordo_en.ts", 1, "en_US")):
        n = preencher(pasta / arquivo, indice, idioma)
        print(f"{arquivo}: {n} texts", file=sys.stderr)
