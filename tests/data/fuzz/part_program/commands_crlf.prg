BO

   
AM X10,Y20
AG Kenvar.TargetReport a.trg,b.csv /M,0.05,0.05
